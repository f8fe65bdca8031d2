// Picks a colour with the one-call helper, accepted and then cancelled by a
// click on the dialog's buttons, and lists the installed palette.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "component/Vantix.h"

namespace {

// Clicks the button of that caption on the modal dialog once it is up.
void ClickLater(const QString& caption)
{
    QTimer::singleShot(0, [caption] {
        for (QPushButton* button :
             QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
            if (button->text() == caption)
                button->click();
        }
    });
}

std::string Text(const std::optional<Colors::TColor>& color)
{
    return color ? Colors::ColorToHTML(*color) : std::string("none");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ClickLater("OK");
    const auto picked = Vantix::PickColor(0x336699, "Pick", {Dialog::TDialogPage::pageRGB});
    ClickLater("Cancel");
    const auto cancelled = Vantix::PickColor(0x336699);

    Platform::InstallPackage(Vantix::Package());
    const Platform::TPaletteEntry& entry = Platform::PaletteEntries().at(0);
    std::printf("%s %s %s/%s %zu\n", Text(picked).c_str(), Text(cancelled).c_str(),
                entry.Page.c_str(), entry.Class->Name.c_str(),
                Platform::PalettePicture(*entry.Class).size());
    return 0;
}
