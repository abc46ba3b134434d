// The scripted headless machine.
#include "script_host.h"

#include <algorithm>

#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/poll.h"

namespace script {

ScriptHost& ScriptHost::key(char ch) {
    Step s;
    s.kind = Step::Key;
    s.ch = static_cast<uint8_t>(ch);
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::keys(const std::string& text) {
    for (char c : text) key(c);
    return *this;
}

ScriptHost& ScriptHost::extended(uint8_t scan) {
    Step s;
    s.kind = Step::Key;
    s.scan = scan;
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::keypad(char k) {
    Step s;
    s.kind = Step::Keypad;
    s.ch = static_cast<uint8_t>(k);
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::move_to(int x, int y) {
    Step s;
    s.kind = Step::Move;
    s.x = x;
    s.y = y;
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::press(int buttons, int hold_polls) {
    Step s;
    s.kind = Step::Press;
    s.buttons = buttons;
    s.hold = hold_polls;
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::release() {
    Step s;
    s.kind = Step::Release;
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::click(int x, int y, int buttons) { return move_to(x, y).press(buttons).release(); }

ScriptHost& ScriptHost::wait(uint32_t ms) {
    Step s;
    s.kind = Step::Wait;
    s.ms = ms;
    steps_.push_back(s);
    return *this;
}

ScriptHost& ScriptHost::call(std::function<void()> fn) {
    Step s;
    s.kind = Step::Call;
    s.fn = std::move(fn);
    steps_.push_back(s);
    return *this;
}

bool ScriptHost::open(std::string& why) {
    if (fail_open) {
        why = fail_reason;
        return false;
    }
    opened_ = true;
    return true;
}

void ScriptHost::close() { opened_ = false; }

void ScriptHost::present() {
    if (!pc::video.changed) return;
    pc::video.changed = false;
    presents_++;
}

void ScriptHost::pointer_changed() { pointer_shown_ = pc::pointer_visible(); }

// Delivers the step at the head of the script if it is due; true if it did.
bool ScriptHost::deliver_next() {
    if (used_up()) return false;
    Step& s = steps_[next_];
    switch (s.kind) {
        case Step::Key:
            buttons::key(s.ch, s.scan);  // a full buffer drops it, as a BIOS would
            break;
        case Step::Keypad: buttons::keypad(static_cast<char>(s.ch)); break;
        case Step::Move: buttons::move_to(s.x, s.y); break;
        // Changes are handed on as they come, as a window's are: a quick
        // script queues them in the driver (platform/buttons.h).
        case Step::Press:
            buttons::set(s.buttons);
            hold_left_ = s.hold;
            break;
        case Step::Release:
            if (hold_left_ > 0) return false;
            buttons::set(0);
            break;
        case Step::Wait:
            if (!waiting_) {
                waiting_ = true;
                wait_until_ = clock_ + s.ms;
            }
            if (clock_ < wait_until_) return false;
            waiting_ = false;
            break;
        case Step::DuringDelay: in_delays_ = true; break;
        case Step::Call:
            in_delays_ = false;
            next_++;  // advance first: fn may look at used_up()
            s.fn();
            return true;
    }
    next_++;
    return true;
}

ScriptHost& ScriptHost::during_delay() {
    Step s;
    s.kind = Step::DuringDelay;
    steps_.push_back(s);
    return *this;
}

// Input steps that come due before `end` are delivered each at its time,
// as a window's events arrive while the program sits in a delay; a call
// waits for the next input poll, when the program looks for input again.
void ScriptHost::deliver_until(uint32_t end) {
    while (!used_up()) {
        Step& s = steps_[next_];
        if (s.kind == Step::Call || (s.kind == Step::Release && hold_left_ > 0)) return;
        if (s.kind == Step::Wait) {
            if (!waiting_) {
                waiting_ = true;
                wait_until_ = clock_ + s.ms;
            }
            if (wait_until_ > end) return;
            clock_ = std::max(clock_, wait_until_);
        }
        deliver_next();
    }
}

void ScriptHost::pump(int wait_ms, host::Pump why) {
    if (why == host::Pump::Delay) {
        // A delay that lasts until the next event ends when the pause that
        // holds the next step back is over, or a millisecond on.
        uint32_t end;
        if (wait_ms == host::WAIT_FOR_EVENT)
            end = waiting_ && wait_until_ > clock_ ? wait_until_ : clock_ + 1;
        else
            end = clock_ + static_cast<uint32_t>(wait_ms);
        if (in_delays_ || (!used_up() && steps_[next_].kind == Step::DuringDelay)) deliver_until(end);
        clock_ = end;
        return;
    }
    if (hold_left_ > 0) hold_left_--;
    // A call runs at the first poll after the step before it: the program has
    // reacted to that step and waits again. It takes no poll of its own; the
    // next input step is delivered in the same poll.
    while (!used_up() && steps_[next_].kind == Step::Call) deliver_next();
    if (deliver_next()) {
        idle_after_end_ = 0;
        return;
    }
    // Nothing delivered: a poll lets a little virtual time pass, so pauses
    // in the script end even while the program polls without delays. A poll
    // that would wait for the next event, however long, gets it at once: the
    // clock goes on to the end of the pause that holds the next step back.
    if (wait_ms == host::WAIT_FOR_EVENT && waiting_ && wait_until_ > clock_)
        clock_ = wait_until_;
    else
        clock_ += wait_ms > 0 ? static_cast<uint32_t>(wait_ms) : 1;
    if (used_up() && ++idle_after_end_ >= IDLE_POLLS_TO_END)
        throw host::RunEnded{host::RunEnded::ScriptUsedUp};
}

Outcome run(ScriptHost& h, const std::function<void()>& entry) {
    host::Ending ending = host::run(h, [&entry] {
        // Opened here as start-up would open it, so code that only waits for
        // input runs too; a host told to fail stays closed and the entry sees that.
        std::string why;
        host::open(why);
        entry();
    });
    switch (ending) {
        case host::Ending::ScriptUsedUp: return Outcome::ScriptUsedUp;
        case host::Ending::WindowClosed: return Outcome::WindowClosed;
        default: return Outcome::Returned;
    }
}

}  // namespace script
