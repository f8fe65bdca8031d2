// A dialog form over a host window on a real X server (run under
// xvfb-run): over another program's window of another toolkit, and over a
// form of this process. The X utilities tell what the server recorded.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <optional>

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Form.h"

using namespace Platform;

namespace {

// What a program of the X utilities prints, or an empty text.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int Number(const QString& text, const QString& label)
{
    const QRegularExpressionMatch match = QRegularExpression(label + R"(:\s+(-?\d+))").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool HaveUtilities()
{
    for (const char* program : {"xmessage", "xprop", "xwininfo"}) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return false;
    }
    return true;
}

struct THostWindow {
    uintptr_t Id;
    QRect Geometry;
};

// The window of that title once it is mapped, as xwininfo reports it.
std::optional<THostWindow> FindWindow(const QString& title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString info = Output("xwininfo", {"-name", title});
        const QRegularExpressionMatch id =
            QRegularExpression(R"(Window id: (0x[0-9a-fA-F]+))").match(info);
        if (id.hasMatch() && info.contains("IsViewable")) {
            return THostWindow{
                static_cast<uintptr_t>(id.captured(1).toULongLong(nullptr, 16)),
                QRect(Number(info, "Absolute upper-left X"), Number(info, "Absolute upper-left Y"),
                      Number(info, "Width"), Number(info, "Height"))};
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

// Ends the program when the test is left, however it is left.
struct TProgram : QProcess {
    ~TProgram() override
    {
        kill();
        waitForFinished(10000);
    }
};

// The window that the X server records the window as transient for, or 0.
uintptr_t TransientFor(uintptr_t window)
{
    const QString text = Output("xprop", {"-id", QString::number(window), "WM_TRANSIENT_FOR"});
    const QRegularExpressionMatch match =
        QRegularExpression(R"(window id # (0x[0-9a-fA-F]+))").match(text);
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

// A form of the dialog's window type, the one that the toolkit marks
// transient, over that window.
class TDialogForm : public TForm {
public:
    explicit TDialogForm(uintptr_t parent) : TForm(&Application())
    {
        SetBorderStyle(TFormBorderStyle::bsDialog);
        SetBounds(0, 0, 200, 160);
        SetParentWindow(parent);
        Show();
        QTest::qWait(100);
    }
};

TEST(X11Host, ADialogOverAnotherProgramsWindowIsTransientForIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (!HaveUtilities())
        GTEST_SKIP() << "xmessage, xprop or xwininfo is missing";
    TProgram host;
    host.start("xmessage", {"-title", "vantix-host", "-geometry", "520x400+90+70", "host"});
    ASSERT_TRUE(host.waitForStarted(10000)) << "xmessage did not start";
    const std::optional<THostWindow> window = FindWindow("vantix-host");
    ASSERT_TRUE(window) << "the host window never appeared";

    TDialogForm form(window->Id);
    EXPECT_EQ(TransientFor(form.Handle()), window->Id);
}

TEST(X11Host, ADialogOverAFormOfThisProcessIsTransientForItAndCentredOverIt)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (!HaveUtilities())
        GTEST_SKIP() << "xmessage, xprop or xwininfo is missing";
    TForm host(&Application());
    host.SetCaption("vantix-form-host");
    host.SetBounds(60, 50, 600, 420);
    host.Show();
    ASSERT_TRUE(FindWindow("vantix-form-host")) << "the host window never appeared";

    TDialogForm form(host.Handle());
    EXPECT_EQ(TransientFor(form.Handle()), host.Handle());
    form.SetCaption("vantix-dialog");
    const std::optional<THostWindow> hostWindow = FindWindow("vantix-form-host");
    const std::optional<THostWindow> dialogWindow = FindWindow("vantix-dialog");
    ASSERT_TRUE(hostWindow && dialogWindow);
    const QPoint offset = dialogWindow->Geometry.center() - hostWindow->Geometry.center();
    EXPECT_LE(std::abs(offset.x()), 1) << "dialog " << dialogWindow->Geometry.x();
    EXPECT_LE(std::abs(offset.y()), 1) << "dialog " << dialogWindow->Geometry.y();
}

}  // namespace
