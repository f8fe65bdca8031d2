// The colour dialog form on its own, with a stand-in for its component that
// prints every colour the form reports. With a display it opens the dialog;
// without one, or with --screenshots DIR, it renders each page to a PNG.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <iostream>
#include <string>

#include "colors/Colors.h"
#include "dialog/DialogForm.h"
#include "platform/ControlImpl.h"
#include "platform/PageControl.h"

namespace {

using Dialog::TfrmVantixDialog;

// Teal: one of the VGA colours, so that its page shows the mark.
constexpr Colors::TColor ShownColor = 0x808000;

class TPrintingDialog : public Dialog::TDialogLink {
protected:
    void DoApply(bool) override
    {
        std::cout << "colour " << Colors::ColorToHTML(FColor) << ", reference "
                  << Colors::ColorToHTML(FReferenceColor) << "\n";
    }
};

// A row of hues and a row of grays to pick from.
void FillCollection(TfrmVantixDialog& form)
{
    for (int n = 1; n <= 16; ++n) {
        form.SetCollectedColor(n, Colors::HueToColor(22.5 * (n - 1)));
        form.SetCollectedColor(n + 16, Colors::MakeGrayColor(17.0 * (n - 1)));
    }
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// One PNG per page, named after its tab, and all pages side by side.
int Screenshots(TfrmVantixDialog& form, const std::string& dir)
{
    form.Show();
    QWidget* window = form.Impl().Widget();
    Platform::TPageControl& pages = *form.pgcSystems;
    QImage sheet(window->width() * 3, window->height() * 3, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < pages.PageCount(); ++i) {
        pages.SetActivePage(pages.Pages(i));
        form.SetResultColor(ShownColor);
        QApplication::processEvents();
        const QPixmap shot = window->grab();
        const std::string file = dir + "/dialog-" + pages.Pages(i)->Caption() + ".png";
        if (!shot.save(QString::fromStdString(file))) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        painter.drawPixmap(i % 3 * window->width(), i / 3 * window->height(), shot);
    }
    painter.end();
    const std::string all = dir + "/dialog-pages.png";
    if (!sheet.save(QString::fromStdString(all))) {
        std::cerr << "cannot write " << all << "\n";
        return 1;
    }
    std::cout << "wrote the nine pages to " << dir << "/dialog-*.png\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir;
    if (argc == 3 && std::string(argv[1]) == "--screenshots")
        dir = argv[2];
    if (!HasDisplay() && dir.empty())
        dir = ".";
    if (!dir.empty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TPrintingDialog dialog;
    TfrmVantixDialog form(&dialog);
    FillCollection(form);
    if (!dir.empty())
        return Screenshots(form, dir);
    form.SetResultColor(ShownColor);
    const int result = form.ShowModal();
    std::cout << (result == Platform::mrOk ? "OK, " : "Cancel, ") << "colour "
              << Colors::ColorToHTML(form.GetResultColor()) << "\n";
    return 0;
}
