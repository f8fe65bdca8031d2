#pragma once

// Small helpers of the widget tests.

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/ControlImpl.h"

namespace PlatformTest {

// Counts the calls of an event and remembers each sender.
struct EventCounter {
    int Count = 0;
    std::vector<Platform::TObject*> Senders;

    Platform::TNotifyEvent Notify()
    {
        return [this](Platform::TObject* sender) {
            ++Count;
            Senders.push_back(sender);
        };
    }
};

// The Qt widget of a control, for Qt Test input.
inline QWidget* WidgetOf(const Platform::TControl& control) { return control.Impl().Widget(); }

}  // namespace PlatformTest
