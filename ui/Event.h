#pragma once
// What a handler is given when an event is raised.
#include <string>

#include "ui/Definitions.h"

namespace tk {

class Window;
class Control;

enum Modifiers : int { ModCtrl = 1, ModShift = 2, ModAlt = 4 };

struct Event {
    EventKind kind = EventKind::Clicked;
    Window* window = nullptr;
    Control* control = nullptr;  // nullptr: the window or a menu item
    std::string menuItem;        // name of the chosen menu item
    int x = 0, y = 0;            // control pixels
    int key = 0;
    int modifiers = 0;
    int wheel = 0;  // signed distance
    int item = -1;  // list row
    bool cancel = false;  // query close: keep the window open
    bool sessionEnding = false;
};


// The window and control that raised the event being handled (nullptr outside handlers).
Window* EventWindow();
Control* EventControl();

}  // namespace tk
