#include "platform/Application.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

#include "platform/Form.h"
#include "platform/QtBridge.h"

namespace Platform {

namespace {

// Hears palette and theme changes of the Qt application.
class PaletteWatcher : public QObject {
public:
    // A child of the Qt application, which frees it.
    explicit PaletteWatcher(TApplication& application) : QObject(qApp), FApplication(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            Changed();
        return false;
    }

private:
    void Changed();
    TApplication& FApplication;
};

}  // namespace

TApplication::TApplication() : TComponent(nullptr)
{
    Detail::EnsureApplication();
    qApp->installEventFilter(new PaletteWatcher(*this));
}

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo info{"TApplication", &TComponent::StaticClass(), {}, {}};
    return info;
}

void TApplication::HelpContext(int32_t topic)
{
    if (OnHelp)
        OnHelp(topic);
}

void TApplication::AddForm(TForm* form) { FForms.push_back(form); }

void TApplication::RemoveForm(TForm* form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

void TApplication::SysColorChange()
{
    Detail::RefreshSysColors();
    // A handler may free forms; work on a copy and skip the freed ones.
    const std::vector<TForm*> forms = FForms;
    for (TForm* form : forms) {
        if (std::find(FForms.begin(), FForms.end(), form) == FForms.end() || form->Destroying())
            continue;
        form->RefreshLook(*form);
        TMessage message;
        message.Msg = WM_SYSCOLORCHANGE;
        form->WMSysColorChange(message);
    }
}

void PaletteWatcher::Changed() { FApplication.SysColorChange(); }

TApplication& Application()
{
    // Never freed: forms it owns may outlive the Qt application at exit.
    static TApplication* application = new TApplication();
    return *application;
}

}  // namespace Platform
