#include "platform/KeyShortcut.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "platform/ControlImpl.h"
#include "platform/WinControl.h"

namespace Platform {

namespace {

QKeyCombination ToQtKey(TShortCut key)
{
    Qt::KeyboardModifiers modifiers;
    if (key & scShift)
        modifiers |= Qt::ShiftModifier;
    if (key & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (key & scAlt)
        modifiers |= Qt::AltModifier;
    // Letters and digits have the same codes in both.
    return QKeyCombination(modifiers, static_cast<Qt::Key>(key & 0xFF));
}

}  // namespace

struct TKeyShortcut::Impl {
    QPointer<QShortcut> Shortcut;
};

TKeyShortcut::TKeyShortcut(TComponent* AOwner, TWinControl& Window, TShortCut Key)
    : TComponent(AOwner), FImpl(std::make_unique<Impl>())
{
    auto* shortcut = new QShortcut(QKeySequence(ToQtKey(Key)), Window.Impl().Widget());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [this] {
        if (OnExecute && CanFire())
            OnExecute(this);
    });
    FImpl->Shortcut = shortcut;
}

TKeyShortcut::~TKeyShortcut()
{
    // The window may have gone first and taken the shortcut with it.
    delete FImpl->Shortcut;
}

}  // namespace Platform
