// The clipboard, the bell and the first focus on a real X server (run under
// xvfb-run): the text one process puts on the clipboard is read back by
// another.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/QtBridge.h"
#include "platform/System.h"

using namespace Platform;

namespace {

constexpr const char* ChildVariable = "VANTIX_CLIPBOARD_CHILD";

// Run by the parent below as a second process: prints the clipboard.
TEST(X11Clipboard, ChildPrintsTheClipboard)
{
    if (!std::getenv(ChildVariable))
        GTEST_SKIP() << "runs only as the child of the clipboard test";
    std::cout << "clipboard=[" << Clipboard()->AsText() << "]" << std::endl;
}

TEST(X11Clipboard, AnotherProcessReadsTheTextBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Clipboard()->SetAsText("Red 255, Green 128, Blue 0");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildVariable, "1");
    child.setProcessEnvironment(environment);
    // The owner of the selection must keep serving it while the child asks.
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=X11Clipboard.ChildPrintsTheClipboard"});
    loop.exec();
    ASSERT_EQ(child.state(), QProcess::NotRunning);
    const std::string output = child.readAllStandardOutput().toStdString();
    EXPECT_NE(output.find("clipboard=[Red 255, Green 128, Blue 0]"), std::string::npos) << output;
}

TEST(X11Bell, MessageBeepRingsTheServersBell)
{
    const int before = Detail::BeepCount();
    MessageBeep(0);
    EXPECT_EQ(Detail::BeepCount(), before + 1);
}

// Without a window manager nobody gives a new window the focus: the form
// gives it to its first control, so typing goes somewhere from the start.
TEST(X11Focus, AShownFormFocusesTheFirstControlOfItsTabOrder)
{
    TForm form(&Application());
    auto* first = new TEdit(&form);
    auto* second = new TEdit(&form);
    second->SetParent(&form);
    first->SetParent(&form);
    first->SetTabOrder(0);
    form.Show();
    QWidget* window = PlatformTest::WidgetOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->focusWidget(), PlatformTest::WidgetOf(*first));
}

}  // namespace
