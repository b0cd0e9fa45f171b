#pragma once
// The menus build with the engine's widget kit.
#include "platform/ui/Widgets.h"
