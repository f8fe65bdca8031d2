// The dialog over a host window: a Qt main window, a platform form, none;
// and the Qt header's colour conversions and PickColor.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "component/VantixQt.h"
#include "platform/Application.h"
#include "platform/Button.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;

// windowHandle() is null until Qt has made the native window, so the tests ask for it only while
// the form is open.
QWindow* WindowOf(const TForm& form) { return WidgetOf(form)->windowHandle(); }

// Centred within a pixel: halving an odd difference rounds.
void ExpectCentredOver(const QRect& inner, const QRect& outer)
{
    // An inner width of 301 in an outer one of 620 leaves 319, so the left margin is 159 or 160
    // and the centres are at most a pixel apart.
    EXPECT_LE(std::abs(inner.center().x() - outer.center().x()), 1) << "left " << inner.left();
    EXPECT_LE(std::abs(inner.center().y() - outer.center().y()), 1) << "top " << inner.top();
}

class HostTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        host.setGeometry(120, 90, 620, 500);
        host.show();
    }
    QMainWindow host;
};

TEST_F(HostTest, AModalRunOverAQtMainWindowIsTransientForItCentredAndModal)
{
    dialog->SetParentWindow(static_cast<uintptr_t>(host.winId()));
    // The checks are queued first because Execute() returns only once the run is over. They run
    // inside it, and the click on btnCancel ends it and makes Execute() false.
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& form) {
        QWindow* window = WindowOf(form);
        EXPECT_EQ(window->transientParent(), host.windowHandle());
        ExpectCentredOver(window->geometry(), host.windowHandle()->geometry());
        EXPECT_EQ(window->modality(), Qt::ApplicationModal);
        // modalWindow() is the modal window shown last, so this asks Qt's own state and not just
        // the flag on the window.
        EXPECT_EQ(QGuiApplication::modalWindow(), window);
        Click(Control<TButton>(form, "btnCancel"));
    });
    EXPECT_FALSE(dialog->Execute());
}

TEST_F(HostTest, AModelessRunOverAPlatformFormIsTransientForItAndCentred)
{
    TForm form(nullptr);
    form.SetBounds(40, 30, 700, 520);
    form.Show();
    dialog->SetParentWindow(form.Handle());
    dialog->Show();
    QWindow* window = WindowOf(*dialog->GetDialog());
    EXPECT_EQ(window->transientParent(), WindowOf(form));
    ExpectCentredOver(window->geometry(), WindowOf(form)->geometry());
    EXPECT_EQ(window->modality(), Qt::NonModal);
    // Ends the run while the local form, the dialog's parent window, still exists.
    EndRun();
}

TEST_F(HostTest, WithoutAParentTheDialogIsItsOwnWindowCentredOnTheScreenAsBefore)
{
    dialog->Show();
    QWindow* window = WindowOf(*dialog->GetDialog());
    // The fixture's host is open here too, so a null transient parent shows that the dialog does
    // not attach itself to a window it was not given.
    EXPECT_EQ(window->transientParent(), nullptr);
    ExpectCentredOver(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EndRun();
}

TEST_F(HostTest, PickColorRunsOverTheWidgetsWindowWithTheTitleAndGivesTheColour)
{
    // PickColor gets this child and not the host, so the transient parent checked below has to be
    // found from the widget's top-level window. The host owns the child and deletes it.
    auto* child = new QWidget(&host);
    host.setCentralWidget(child);
    struct Case {
        const char* Name;
        const char* Button;
        std::optional<QColor> Expected;
    };
    for (const Case& c :
         {Case{"ok", "btnOk", QColor(200, 100, 50)}, Case{"cancel", "btnCancel", std::nullopt}}) {
        SCOPED_TRACE(c.Name);
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& form) {
            EXPECT_EQ(form.Caption(), "Pen colour");
            EXPECT_EQ(WindowOf(form)->transientParent(), host.windowHandle());
            // TColor keeps red in the low byte: 200, 100, 50 is C8, 64, 32 in hex and so reads
            // 0x3264C8. The alpha of 128 passed in is not kept: OK gives an opaque colour.
            EXPECT_EQ(form.GetResultColor(), 0x3264C8);
            Click(Control<TButton>(form, c.Button));
        });
        EXPECT_EQ(Vantix::PickColor(child, QColor(200, 100, 50, 128), "Pen colour"), c.Expected);
    }
}

TEST_F(HostTest, PickColorWithoutAParentOrTitleIsAWindowOfItsOwnCalledColor)
{
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& form) {
        EXPECT_EQ(form.Caption(), "Color");
        EXPECT_EQ(WindowOf(form)->transientParent(), nullptr);
        Click(Control<TButton>(form, "btnOk"));
    });
    EXPECT_EQ(Vantix::PickColor(nullptr, Qt::blue), QColor(Qt::blue));
}

// Any text a Qt program has, shown as it was written.
TEST_F(HostTest, PickColorShowsATitleBeyondLatin1)
{
    const QString title = QString::fromUtf8("Farbe w\u00E4hlen \u2192 \u8272");
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& form) {
        // Read from the QWindow, so the text is checked at the end of its way. The arrow and the
        // last character lie outside Latin-1 and would be lost if the title were narrowed to it.
        EXPECT_EQ(WindowOf(form)->title(), title);
        Click(Control<TButton>(form, "btnCancel"));
    });
    EXPECT_EQ(Vantix::PickColor(&host, Qt::blue, title), std::nullopt);
}

TEST(VantixQtTest, ColoursConvertBothWays)
{
    struct Case {
        TColor Color;
        QColor Qt;
    };
    // The second and the last case fail if red and blue are swapped; black and white read the same
    // either way.
    for (const Case& c : {Case{0x000000, QColor(0, 0, 0)}, Case{0x3264C8, QColor(200, 100, 50)},
                          Case{0xFFFFFF, QColor(255, 255, 255)}, Case{0x0000FF, QColor(Qt::red)}}) {
        SCOPED_TRACE(c.Color);
        EXPECT_EQ(Vantix::ToQColor(c.Color), c.Qt);
        EXPECT_EQ(Vantix::FromQColor(c.Qt), c.Color);
    }
    // The flag byte of an explicit colour is dropped, a system colour is
    // resolved, alpha and other models are read as red, green and blue, and an
    // invalid colour is black.
    EXPECT_EQ(Vantix::ToQColor(0x023264C8), QColor(200, 100, 50));
    const TColor face = Platform::ColorToRGB(clBtnFace);
    EXPECT_EQ(Vantix::FromQColor(Vantix::ToQColor(clBtnFace)), face);
    EXPECT_EQ(Vantix::FromQColor(QColor(200, 100, 50, 0)), 0x3264C8);
    EXPECT_EQ(Vantix::FromQColor(QColor::fromHsv(0, 255, 255)), 0x0000FF);
    EXPECT_EQ(Vantix::FromQColor(QColor()), 0);
}

}  // namespace
}  // namespace ComponentTest
