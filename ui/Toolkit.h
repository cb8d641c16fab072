#pragma once
// Window toolkit over plain Win32: windows built from definitions held as data,
// one window procedure for all of them, and events routed to their handlers.
// It knows nothing of what the program does with its windows.
#include "ui/Controls.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/MessageLoop.h"
#include "ui/Pictures.h"
#include "ui/Services.h"
#include "ui/Window.h"
