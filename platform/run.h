// The run sequence every backend's entry shares.
#pragma once

#include <functional>

#include "host.h"

namespace host {

// How a run ended: its entry returned, or RunEnded came, for either reason.
enum class Ending { Returned, WindowClosed, ScriptUsedUp };

// Powers the PC on, the button queue and the polls afresh, installs the
// backend and runs entry. A run ended from beneath the game (RunEnded) then
// runs on_ended, backend still installed, to wind the program down as a
// normal end does. Last, the display is closed and the backend uninstalled.
Ending run(Backend& backend, const std::function<void()>& entry, const std::function<void()>& on_ended = {});

}  // namespace host
