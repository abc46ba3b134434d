// Shared by the window tests: polling the way the game's waits do, and the
// opened window with its X id.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/sdl/sdl_host.h"

namespace sdltest {

// Polls like a game wait (kbhit, then the mouse button) until done() holds
// or timeout_ms of real time has passed; true if done() held.
bool poll_until(const std::function<bool()>& done, int timeout_ms);
void poll_for(int ms);

// The X id of the visible window titled "Zarnel Game", polling while it
// appears; 0 if it did not within timeout_ms.
unsigned long wait_for_window(int timeout_ms = 3000);

// Saves/clears/restores environment variables around a test.
class EnvGuard {
   public:
    explicit EnvGuard(std::initializer_list<const char*> names);
    ~EnvGuard();
    void set(const char* name, const char* value);
    void unset(const char* name);

   private:
    struct Saved {
        std::string name, value;
        bool present;
    };
    std::vector<Saved> saved_;
};

}  // namespace sdltest
