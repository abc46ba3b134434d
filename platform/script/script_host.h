// The scripted headless machine: a host backend for tests and pictures.
//
// The clock is virtual (a delay costs no real time). Input comes from a script
// of keystrokes, pointer moves, button presses and releases, and pauses; each
// step is delivered when the program next polls for input (or, after
// during_delay(), while it sits in a delay). A press may be held
// for a number of polls before its release is handed on; button changes are
// handed on as they come, as a window's are, and platform/buttons.h keeps a
// click made while the program reads the mouse visible for every query.
// When the script is used up and the program keeps waiting for input, the run
// ends with RunEnded::ScriptUsedUp, so a test never hangs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/run.h"

namespace script {

class ScriptHost : public host::Backend {
   public:
    // Polls a press is held before its release is handed on: by default none,
    // as quick a click as can be.
    static constexpr int DEFAULT_HOLD_POLLS = 0;
    // Input polls that find nothing after the script is used up before the run ends.
    static constexpr int IDLE_POLLS_TO_END = 64;

    // Building the script; each returns *this for chaining.
    ScriptHost& key(char ch);  // a key with a character code
    ScriptHost& keys(const std::string& text);
    ScriptHost& extended(uint8_t scan);  // a key without a character: 0, then scan
    ScriptHost& keypad(char key);        // a numeric-keypad key ('0'..'9', '.')
    ScriptHost& move_to(int x, int y);
    ScriptHost& press(int buttons = 1, int hold_polls = DEFAULT_HOLD_POLLS);
    ScriptHost& release();
    ScriptHost& click(int x, int y, int buttons = 1);  // move, press, release
    ScriptHost& wait(uint32_t ms);                     // nothing is delivered for that long
    ScriptHost& call(std::function<void()> fn);        // runs fn when reached (e.g. to look at the screen)
    // The steps after this, up to the next call, are also delivered while
    // the program sits in a delay (the title, a blink phase), each once due,
    // as a window's events arrive while the program sleeps; without it every
    // step waits for the next input poll.
    ScriptHost& during_delay();

    // Set before the run to make open() fail, as a machine without a display would.
    bool fail_open = false;
    std::string fail_reason = "no display found";

    bool used_up() const { return next_ >= steps_.size(); }
    uint32_t clock() const { return clock_; }
    int presents() const { return presents_; }
    bool was_opened() const { return opened_; }
    bool pointer_shown() const { return pointer_shown_; }

    // host::Backend
    bool open(std::string& why) override;
    void close() override;
    void pump(int wait_ms, host::Pump why) override;
    void present() override;
    void pointer_changed() override;
    uint32_t now_ms() override { return clock_; }

   private:
    struct Step {
        enum Kind { Key, Keypad, Move, Press, Release, Wait, Call, DuringDelay } kind = Key;
        uint8_t ch = 0, scan = 0;
        int x = 0, y = 0, buttons = 0, hold = 0;
        uint32_t ms = 0;
        std::function<void()> fn;
    };
    bool deliver_next();
    void deliver_until(uint32_t end);

    std::vector<Step> steps_;
    size_t next_ = 0;
    uint32_t clock_ = 0;
    int hold_left_ = 0;     // polls before a release may be handed on
    bool waiting_ = false;  // a Wait step is running until wait_until_
    uint32_t wait_until_ = 0;
    int idle_after_end_ = 0;
    bool in_delays_ = false;  // after during_delay(), until the next call
    int presents_ = 0;
    bool opened_ = false;
    bool pointer_shown_ = false;
};

// How a scripted run ended.
enum class Outcome { Returned, ScriptUsedUp, WindowClosed };

// Powers the PC on, installs the script host, opens it (unless fail_open),
// runs entry, and closes and uninstalls the host again, whatever way the run
// ends.
Outcome run(ScriptHost& host, const std::function<void()>& entry);

// Writes video memory as an indexed PNG with the standard palette.
bool save_png(const std::string& path);

}  // namespace script
