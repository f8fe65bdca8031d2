/*
 * Sends synthetic pointer and key input to the X server over one connection, opened in the
 * constructor and closed in the destructor. Ready() has to be true before any other call, since
 * those use the connection unchecked.
 */
#include "XInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace XInputTest {

struct TXInput::TConnection {
    Display* Server = nullptr;
    bool Extension = false;
};

TXInput::TXInput() : FConnection(std::make_unique<TConnection>())
{
    FConnection->Server = XOpenDisplay(nullptr);
    if (!FConnection->Server)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    // Stays false when the server lacks XTest, so an open connection alone does not make Ready()
    // true.
    FConnection->Extension =
        XTestQueryExtension(FConnection->Server, &event, &error, &major, &minor) != 0;
}

TXInput::~TXInput()
{
    if (FConnection->Server)
        XCloseDisplay(FConnection->Server);
}

bool TXInput::Ready() const { return FConnection->Server && FConnection->Extension; }

void TXInput::MoveTo(int x, int y)
{
    // Screen -1 is the one the pointer is on; the flush sends the request, which Xlib would
    // otherwise buffer.
    XTestFakeMotionEvent(FConnection->Server, -1, x, y, CurrentTime);
    XFlush(FConnection->Server);
}

void TXInput::Click(TPointerButton button)
{
    const unsigned number = button == TPointerButton::Left ? Button1 : Button3;
    XTestFakeButtonEvent(FConnection->Server, number, True, CurrentTime);
    XTestFakeButtonEvent(FConnection->Server, number, False, CurrentTime);
    XFlush(FConnection->Server);
}

void TXInput::PressEscape()
{
    const KeyCode code = XKeysymToKeycode(FConnection->Server, XK_Escape);
    XTestFakeKeyEvent(FConnection->Server, code, True, CurrentTime);
    XTestFakeKeyEvent(FConnection->Server, code, False, CurrentTime);
    XFlush(FConnection->Server);
}

}  // namespace XInputTest
