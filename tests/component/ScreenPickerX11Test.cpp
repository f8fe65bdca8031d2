// The screen picker on a real X server (run under xvfb-run with a 24-bit
// screen): a window of a known colour stands beside the dialog, the pointer
// is moved onto it and clicked with real X input through XTest.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "XInput.h"

#include "component/Vantix.h"
#include "platform/ControlImpl.h"
#include "platform/Panel.h"
#include "platform/ScreenPicker.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"

namespace {

using Colors::TColor;
using Dialog::TDialogPage;
using Platform::TPanel;
using Platform::TScreenPicker;
using Platform::TSpeedButton;

// The colour of the window the pointer is moved onto, and where it stands:
// clear of the dialog, which is centred on the screen.
constexpr TColor TargetColor = 0x3C7A1E;  // red 0x1E, green 0x7A, blue 0x3C
constexpr int TargetLeft = 20, TargetTop = 20, TargetSize = 80;
// The dialog's colour before picking.
constexpr TColor StartColor = 0x00C08030;

class ScreenPickerX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(input.Ready());

        target = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x1E, 0x7A, 0x3C));
        target->setPalette(palette);
        target->setAutoFillBackground(true);
        target->setGeometry(TargetLeft, TargetTop, TargetSize, TargetSize);
        target->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(target.get()));

        dialog.SetAutoApply(true);
        dialog.SetScreenPicker(true);
        dialog.SetVisiblePages(Dialog::TDialogPages::All());
        dialog.SetActivePage(TDialogPage::pageRGB);
        dialog.SetColor(StartColor);
        dialog.OnApply = [this](Platform::TObject*) { applied.push_back(dialog.Color()); };
        dialog.Show();
        ASSERT_NE(dialog.GetDialog(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(*dialog.GetDialog())));
        applied.clear();
    }

    void TearDown() override
    {
        if (dialog.GetDialog())
            dialog.GetDialog()->Close();
        QTest::qWait(20);
    }

    static QWidget* Widget(const Platform::TControl& control) { return control.Impl().Widget(); }

    template <class C>
    C& Find(const char* name) const
    {
        return *dynamic_cast<C*>(dialog.GetDialog()->FindComponent(name));
    }

    TScreenPicker& Picker() const
    {
        const Dialog::TfrmVantixDialog& form = *dialog.GetDialog();
        for (int i = 0; i < form.ComponentCount(); ++i) {
            if (auto* picker = dynamic_cast<TScreenPicker*>(form.Components(i)))
                return *picker;
        }
        throw std::runtime_error("no screen picker");
    }

    TColor Swatch() const { return Find<TPanel>("pnlColor").Color(); }

    std::vector<int> Channels() const
    {
        return {Find<Platform::TTrackBar>("trbRed").Position(),
                Find<Platform::TTrackBar>("trbGreen").Position(),
                Find<Platform::TTrackBar>("trbBlue").Position()};
    }

    // Starts picking and moves the pointer onto the target window, then
    // waits for the swatch to preview its colour.
    void PickOverTarget()
    {
        auto& button = Find<TSpeedButton>("sbtScreenPicker");
        ASSERT_TRUE(button.Enabled()) << button.Hint();
        button.Click();
        ASSERT_TRUE(Picker().Picking());
        // From elsewhere, so that there is a move even when the pointer
        // already stood on the target.
        input.MoveTo(TargetLeft + TargetSize + 10, TargetTop);
        EXPECT_EQ(QWidget::mouseGrabber(), Widget(*dialog.GetDialog()));
        EXPECT_EQ(QWidget::keyboardGrabber(), Widget(*dialog.GetDialog()));
        input.MoveTo(TargetLeft + TargetSize / 2, TargetTop + TargetSize / 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Swatch() == TargetColor; }, 5000));
    }

    bool Ended()
    {
        return QTest::qWaitFor([&] { return !Picker().Picking(); }, 5000);
    }

public:
    XInputTest::TXInput input;

protected:
    std::unique_ptr<QWidget> target;
    Vantix::TVantixDialog dialog{nullptr};
    std::vector<TColor> applied;
};

TEST_F(ScreenPickerX11Test, ALeftClickTakesTheExactColourUnderThePointer)
{
    PickOverTarget();
    // A preview reaches neither the page nor the component.
    EXPECT_EQ(dialog.Color(), StartColor);
    EXPECT_EQ(Channels(), (std::vector<int>{0x30, 0x80, 0xC0}));
    EXPECT_TRUE(applied.empty());
    input.Click(XInputTest::TPointerButton::Left);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(Swatch(), TargetColor);
    EXPECT_EQ(dialog.GetDialog()->GetResultColor(), TargetColor);
    EXPECT_EQ(Channels(), (std::vector<int>{0x1E, 0x7A, 0x3C}));
    EXPECT_EQ(dialog.Color(), TargetColor);
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), TargetColor);
}

TEST_F(ScreenPickerX11Test, TheScreenIsReadAtOnePointAndNowhereOutsideIt)
{
    EXPECT_EQ(TScreenPicker::ScreenPixel(TargetLeft, TargetTop), TargetColor);
    EXPECT_EQ(TScreenPicker::ScreenPixel(TargetLeft + TargetSize - 1, TargetTop + TargetSize - 1),
              TargetColor);
    EXPECT_NE(TScreenPicker::ScreenPixel(TargetLeft + TargetSize, TargetTop), TargetColor);
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{INT_MIN, INT_MIN},
                               std::pair{INT_MAX, INT_MAX}, std::pair{1024, 0}})
        EXPECT_EQ(TScreenPicker::ScreenPixel(x, y), -1) << x << ", " << y;
}

// Closing the dialog cancels the pick, lets the pointer and keyboard go
// and restores what a cancelled run restores.
TEST_F(ScreenPickerX11Test, ClosingTheDialogWhilePickingLetsTheGrabGo)
{
    PickOverTarget();
    dialog.GetDialog()->Close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.GetDialog() == nullptr; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(dialog.Color(), StartColor);
}

struct TCancelCase {
    const char* Name;
    std::function<void(ScreenPickerX11Test&)> Cancel;
    friend void PrintTo(const TCancelCase& c, std::ostream* os) { *os << c.Name; }
};

class ScreenPickerCancelTest : public ScreenPickerX11Test,
                               public testing::WithParamInterface<TCancelCase> {};

TEST_P(ScreenPickerCancelTest, EndsPickingAndRestoresTheColourHeldBefore)
{
    PickOverTarget();
    GetParam().Cancel(*this);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Swatch(), StartColor);
    EXPECT_EQ(dialog.GetDialog()->GetResultColor(), StartColor);
    EXPECT_EQ(Channels(), (std::vector<int>{0x30, 0x80, 0xC0}));
    EXPECT_EQ(dialog.Color(), StartColor);
    EXPECT_TRUE(applied.empty());
    // The pointer over the target again moves nothing any more.
    input.MoveTo(TargetLeft + 10, TargetTop + 10);
    QTest::qWait(50);
    EXPECT_EQ(Swatch(), StartColor);
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, ScreenPickerCancelTest,
    testing::Values(TCancelCase{"escape",
                                [](ScreenPickerX11Test& test) { test.input.PressEscape(); }},
                    TCancelCase{"right_click",
                                [](ScreenPickerX11Test& test) {
                                    test.input.Click(XInputTest::TPointerButton::Right);
                                }}),
    [](const testing::TestParamInfo<TCancelCase>& p) { return std::string(p.param.Name); });

}  // namespace
