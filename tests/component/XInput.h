#pragma once

// Real input on the X server through the XTest extension, from a connection
// of its own. Kept apart because the X headers' macros clash with Qt's and
// GoogleTest's names.

#include <memory>

namespace XInputTest {

enum class TPointerButton { Left, Right };

class TXInput {
public:
    // Opens the display named by DISPLAY; Ready() tells whether it has XTest.
    TXInput();
    ~TXInput();
    TXInput(const TXInput&) = delete;
    TXInput& operator=(const TXInput&) = delete;

    bool Ready() const;
    // Moves the pointer to a position of the screen.
    void MoveTo(int x, int y);
    // Presses and releases a pointer button.
    void Click(TPointerButton button);
    void PressEscape();

private:
    struct TConnection;
    std::unique_ptr<TConnection> FConnection;
};

}  // namespace XInputTest
