#pragma once

// The channel pages driven as the user does: typing into a field, its
// arrows, presses on a gradient bar; and what the bars show.

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/CanvasImpl.h"
#include "platform/Edit.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

namespace DialogTest {

// One numeric channel: its name (edt<Name>, udn<Name>, trb<Name>), its page
// and its range's maximum.
struct TChannel {
    const char* Name;
    Dialog::TDialogPage Page;
    int Max;
};

// The 14 channels in the order of the form.
inline const std::vector<TChannel>& Channels()
{
    using enum Dialog::TDialogPage;
    static const std::vector<TChannel> channels{
        {"Hue", pageHSB, 359},     {"Saturation", pageHSB, 100}, {"Brightness", pageHSB, 100},
        {"Red", pageRGB, 255},     {"Green", pageRGB, 255},      {"Blue", pageRGB, 255},
        {"Cyan", pageCMY, 255},    {"Magenta", pageCMY, 255},    {"Yellow", pageCMY, 255},
        {"KCyan", pageCMYK, 100},  {"KMagenta", pageCMYK, 100},  {"KYellow", pageCMYK, 100},
        {"KBlack", pageCMYK, 100}, {"Gray", pageGray, 255}};
    return channels;
}

inline std::string ChannelCaseName(const TChannel& channel) { return channel.Name; }

// Counts the drawing calls that land on a paint box's canvas outside its
// paint handler, keeping what the box does with them.
class TDrawCounter {
public:
    explicit TDrawCounter(Platform::TPaintBox& box)
        : FImpl(box.Canvas().Impl()), FKept(FImpl.OnDrawn)
    {
        FImpl.OnDrawn = [this] {
            ++Count;
            if (FKept)
                FKept();
        };
    }
    ~TDrawCounter() { FImpl.OnDrawn = FKept; }
    TDrawCounter(const TDrawCounter&) = delete;
    TDrawCounter& operator=(const TDrawCounter&) = delete;
    int Count = 0;

private:
    Platform::Detail::CanvasImpl& FImpl;
    std::function<void()> FKept;
};

class ChannelFixture : public DialogFixture {
protected:
    Platform::TEdit& Edit(const std::string& channel) const
    {
        return Find<Platform::TEdit>("edt" + channel);
    }
    Platform::TUpDown& UpDown(const std::string& channel) const
    {
        return Find<Platform::TUpDown>("udn" + channel);
    }
    Platform::TTrackBar& Bar(const std::string& channel) const
    {
        return Find<Platform::TTrackBar>("trb" + channel);
    }
    Platform::TPaintBox& Box(const std::string& channel) const
    {
        return Find<Platform::TPaintBox>("pnt" + channel);
    }
    // Shows the form on that page, switched to as the user does.
    void Open(Dialog::TDialogPage page)
    {
        ShowForm();
        ClickTab(page);
        QApplication::processEvents();
    }
    // Gives the field the focus with its whole text selected, so that what
    // is typed next replaces it.
    void Focus(Platform::TEdit& edit)
    {
        QWidget* widget = PlatformTest::WidgetOf(edit);
        widget->activateWindow();
        edit.SetFocus();
        edit.SelectAll();
    }
    // Types the characters one key at a time into the focused field; "\b"
    // is the Backspace key.
    static void Type(Platform::TEdit& edit, const std::string& text)
    {
        for (char c : text) {
            if (c == '\b')
                KeyInto(edit, Qt::Key_Backspace);
            else
                TypeChar(edit, c);
        }
    }
    // One typed character of any 8-bit code, as the keyboard delivers it.
    static void TypeChar(Platform::TEdit& edit, char c)
    {
        const QString typed(QChar(static_cast<uchar>(c)));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(PlatformTest::WidgetOf(edit), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(PlatformTest::WidgetOf(edit), &release);
    }
    static void KeyInto(Platform::TEdit& edit, Qt::Key key)
    {
        QTest::keyClick(PlatformTest::WidgetOf(edit), key);
    }
    // Moves the focus on to the next control, which runs the field's OnExit.
    void Leave(Platform::TEdit& edit)
    {
        QTest::keyClick(PlatformTest::WidgetOf(edit), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Clicks the up (btNext) or down arrow of an up-down.
    static void ClickArrow(Platform::TUpDown& upDown, bool up)
    {
        PlatformTest::ClickUpDown(upDown,
                                  up ? Platform::TUDBtnType::btNext : Platform::TUDBtnType::btPrev);
    }
    // A press at column x (row y) of a bar with that mouse button.
    static void Press(Platform::TPaintBox& box, int x, Qt::MouseButton button = Qt::LeftButton,
                      int y = 6)
    {
        QTest::mousePress(PlatformTest::HostOf(box), button, {},
                          PlatformTest::PointIn(box, QPoint(x, y)));
    }
    // Runs the box's OnMouseDown for a left press at (x, y) of the box, as
    // its parent's widget hands it one; also for points outside the box,
    // which no press of the mouse reaches.
    static void MouseDown(Platform::TPaintBox& box, int x, int y = 6)
    {
        box.OnMouseDown(&box, Platform::TMouseButton::mbLeft, Platform::ssLeft, x, y);
    }
    // Has the box paint itself now, as when it is first shown.
    static void Repaint(Platform::TPaintBox& box)
    {
        box.Invalidate();
        PlatformTest::HostOf(box)->repaint(PlatformTest::AreaIn(box));
    }
    // The colour of column x of a bar, sampled at its top and bottom row.
    static Colors::TColor Column(Platform::TPaintBox& box, int x)
    {
        const Colors::TColor top = box.Canvas().Pixel(x, 0);
        const Colors::TColor bottom = box.Canvas().Pixel(x, box.Height() - 1);
        return top == bottom ? top : -2;
    }
    // Every column of a bar.
    static std::vector<Colors::TColor> Columns(Platform::TPaintBox& box)
    {
        std::vector<Colors::TColor> columns;
        for (int x = 0; x < box.Width(); ++x)
            columns.push_back(Column(box, x));
        return columns;
    }
    Colors::TColor Swatch() const { return Find<Platform::TControl>("pnlColor").Color(); }
};

}  // namespace DialogTest
