// A Qt program that picks colours over its main window through the Qt
// header, as a Qt developer calls the toolkit's own colour dialog.
#include "component/VantixQt.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// Once the modal dialog is up: notes whether it sits over the host, then
// clicks the button of that caption.
void ClickLater(const QMainWindow& host, const QString& caption, bool& overHost)
{
    QTimer::singleShot(0, [&host, caption, &overHost] {
        QWidget* dialog = QApplication::activeModalWidget();
        overHost = dialog->windowHandle()->transientParent() == host.windowHandle();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == caption)
                button->click();
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow host;
    host.resize(640, 480);
    host.show();
    bool acceptedOverHost = false;
    bool cancelledOverHost = false;
    ClickLater(host, "OK", acceptedOverHost);
    const std::optional<QColor> picked = Vantix::PickColor(&host, QColor(0x33, 0x66, 0x99), "Pick");
    ClickLater(host, "Cancel", cancelledOverHost);
    const std::optional<QColor> cancelled = Vantix::PickColor(&host, Qt::red);
    std::printf("%s %s %d%d %06X\n", picked ? qPrintable(picked->name()) : "none",
                cancelled ? qPrintable(cancelled->name()) : "none", acceptedOverHost ? 1 : 0,
                cancelledOverHost ? 1 : 0,
                static_cast<unsigned>(Vantix::FromQColor(Vantix::ToQColor(0x336699))));
    return 0;
}
