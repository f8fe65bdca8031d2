#include "platform/Application.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <algorithm>

#include "platform/Form.h"
#include "platform/QtBridge.h"

namespace Platform {

namespace {

// Hears palette and theme changes of the Qt application. Qt tells each
// graphics scene of them at once, as it tells the application itself; an
// empty scene costs nothing else, where a filter on the application would
// look at every event of every object.
class PaletteWatcher : public QGraphicsScene {
public:
    // A child of the Qt application, which frees it.
    explicit PaletteWatcher(TApplication& application)
        : QGraphicsScene(qApp), FApplication(application)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange)
            FApplication.SysColorChange();
        return QGraphicsScene::event(event);
    }

private:
    TApplication& FApplication;
};

}  // namespace

TApplication::TApplication() : TComponent(nullptr)
{
    Detail::EnsureApplication();
    new PaletteWatcher(*this);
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

TApplication& Application()
{
    // Never freed: forms it owns may outlive the Qt application at exit.
    static TApplication* application = new TApplication();
    return *application;
}

}  // namespace Platform
