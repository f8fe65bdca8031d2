// vantix-demo: a tiny design host for the VantixDlg package. It installs the
// package, shows its palette and lets you drop TVantixDialog components,
// edit their properties, run them and watch their events.
//
// Without a display, or with --screenshots DIR, it opens no window loop: it
// renders each page of the dialog to DIR/dialog-<tab>.png, all nine to
// DIR/dialog-pages.png, and the host window to DIR/demo-host.png.
//
// It is an ordinary consumer of libVantixDlg: public headers only.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "HostWindow.h"
#include "colors/Colors.h"
#include "component/Vantix.h"
#include "platform/Button.h"
#include "platform/ListBox.h"
#include "platform/Palette.h"
#include "platform/SpeedButton.h"

namespace {

using Vantix::TDialogPage;
using Vantix::TVantixDialog;

// Teal: one of the VGA colours, so that its page shows the mark.
constexpr Colors::TColor ShownColor = 0x808000;

// What each page's picture shows selected: a colour of the Internet grid on
// its page, a warm orange on the channel and Info pages, teal elsewhere.
Colors::TColor PictureColor(TDialogPage page)
{
    switch (page) {
    case TDialogPage::pageInternet: return 0xCC9933;
    case TDialogPage::pageVGA:
    case TDialogPage::pageWindows: return ShownColor;
    default: return 0x3264C8;
    }
}

// The Windows page's picture shows the highlight colour's entry chosen.
constexpr int PictureSystemEntry = 12;

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A row of hues and a row of grays to pick from.
void FillCollection(TVantixDialog& dialog)
{
    for (int n = 1; n <= 16; ++n) {
        dialog.SetUserColor(n, Colors::HueToColor(22.5 * (n - 1)));
        dialog.SetUserColor(n + 16, Colors::MakeGrayColor(17.0 * (n - 1)));
    }
}

// The page's name as its tab shows it: "HSB" for pageHSB.
std::string TabCaption(TDialogPage page)
{
    return std::string(
        Dialog::DialogPageNames[static_cast<size_t>(Dialog::Ordinal(page))].substr(4));
}

bool Save(const QPixmap& pixmap, const std::string& file)
{
    if (pixmap.save(QString::fromStdString(file)))
        return true;
    std::cerr << "vantix-demo: cannot write " << file << "\n";
    return false;
}

bool Save(const QImage& image, const std::string& file)
{
    if (image.save(QString::fromStdString(file)))
        return true;
    std::cerr << "vantix-demo: cannot write " << file << "\n";
    return false;
}

// Chooses the entry of the Windows page's list as a click on it does.
void ChooseSystemEntry(Dialog::TfrmVantixDialog& form, int index)
{
    if (auto* list = dynamic_cast<Platform::TListBox*>(form.FindComponent("lsbWindows"))) {
        list->SetItemIndex(index);
        if (list->OnClick)
            list->OnClick(list);
    }
}

// The Info page with the optional tools on: the contrast line, and the
// swatches as seen with deuteranopia beside the screen picker.
bool ToolsShot(TVantixDialog& dialog, QWidget& window, const std::string& file)
{
    dialog.SetContrastInfo(true);
    dialog.SetVisionPreview(true);
    dialog.SetScreenPicker(true);
    dialog.SetActivePage(TDialogPage::pageInfo);
    dialog.SetColor(ShownColor);
    auto* vision =
        dynamic_cast<Platform::TSpeedButton*>(dialog.GetDialog()->FindComponent("sbtVision"));
    const auto click = [vision] {
        if (vision && vision->OnClick)
            vision->OnClick(vision);
    };
    click();  // protanopia
    click();  // deuteranopia
    QApplication::processEvents();
    const bool saved = Save(window.grab(), file);
    for (int n = 0; n < 3; ++n)  // back to normal vision
        click();
    dialog.SetContrastInfo(false);
    dialog.SetVisionPreview(false);
    dialog.SetScreenPicker(false);
    if (saved)
        std::cout << "wrote the Info page with the optional tools to " << file << "\n";
    return saved;
}

int Screenshots(const std::string& dir)
{
    THostWindow host;
    host.show();
    QApplication::processEvents();

    // Dropped from the palette, as a click on its button would.
    TVantixDialog* dialog = nullptr;
    for (const Platform::TPaletteEntry& entry : Platform::PaletteEntries()) {
        if (entry.Class == &TVantixDialog::StaticClass())
            dialog = dynamic_cast<TVantixDialog*>(host.Drop(entry));
    }
    if (!dialog) {
        std::cerr << "vantix-demo: TVantixDialog is not on the palette\n";
        return 1;
    }
    dialog->SetVisiblePages(Vantix::TDialogPages::All());
    FillCollection(*dialog);
    dialog->SetColor(ShownColor);
    host.ShowSelected();
    QApplication::processEvents();
    QWidget* window = QWidget::find(static_cast<WId>(dialog->GetHandle()));
    if (!window) {
        std::cerr << "vantix-demo: the dialog has no window\n";
        return 1;
    }

    // One PNG per page, named after its tab, and all nine side by side.
    QImage sheet(window->width() * 3, window->height() * 3, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int n = 0; n < Dialog::DialogPageCount; ++n) {
        const auto page = static_cast<TDialogPage>(n);
        dialog->SetActivePage(page);
        // A page shows its own version of the colour (the Gray page a
        // gray): start each page from its own colour again.
        dialog->SetColor(PictureColor(page));
        if (page == TDialogPage::pageWindows)
            ChooseSystemEntry(*dialog->GetDialog(), PictureSystemEntry);
        QApplication::processEvents();
        const QPixmap shot = window->grab();
        if (!Save(shot, dir + "/dialog-" + TabCaption(page) + ".png"))
            return 1;
        painter.drawPixmap(n % 3 * window->width(), n / 3 * window->height(), shot);
    }
    painter.end();
    if (!Save(sheet, dir + "/dialog-pages.png"))
        return 1;
    std::cout << "wrote the nine pages to " << dir << "/dialog-*.png and all of them to " << dir
              << "/dialog-pages.png\n";
    if (!ToolsShot(*dialog, *window, dir + "/dialog-tools.png"))
        return 1;

    // Back to the first page, Apply, then close, for the log's sake.
    dialog->SetActivePage(TDialogPage::pageVGA);
    if (auto* ok = dynamic_cast<Platform::TButton*>(dialog->GetDialog()->FindComponent("btnOk")))
        ok->Click();
    dialog->GetDialog()->Close();
    QApplication::processEvents();
    host.Refresh();
    QApplication::processEvents();
    if (!Save(host.grab(), dir + "/demo-host.png"))
        return 1;
    std::cout << "wrote the host window to " << dir << "/demo-host.png\n";
    return 0;
}

QtMessageHandler StandardHandler = nullptr;

// Qt's offscreen platform warns about window size hints it cannot pass on;
// that says nothing about the demo.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains("propagateSizeHints"))
        return;
    if (StandardHandler)
        StandardHandler(type, context, message);
    else
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << "\n";
}

void Usage(std::ostream& out)
{
    out << "usage: vantix-demo [--screenshots DIR]\n"
           "  Opens the demo host window; with --screenshots, or without a display,\n"
           "  writes PNGs of the dialog's pages and of the host to DIR (default .).\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const char* screenshots = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(std::cout);
            return 0;
        } else if (std::strcmp(argv[i], "--screenshots") == 0) {
            Usage(std::cerr);
            return 2;
        }
    }
    const std::string dir = screenshots ? screenshots : HasDisplay() ? "" : ".";
    if (!dir.empty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!dir.empty())
        StandardHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(argc, argv);
    QApplication::setApplicationName("vantix-demo");

    Platform::InstallPackage(Vantix::Package());
    if (!dir.empty())
        return Screenshots(dir);

    THostWindow host;
    host.show();
    return QApplication::exec();
}
