// Polling that follows the open wait: frames at its start, a host sleep once
// it goes round finding nothing.
#include "poll.h"

#include "buttons.h"
#include "host.h"
#include "pc.h"

namespace poll {

namespace {

struct Wait {
    int reads;
    bool answers_once;
};
// Deeper nesting than the game's is counted; the first MAX_OPEN are kept.
constexpr int MAX_OPEN = 16;
Wait open[MAX_OPEN];
int depth = 0;

int longest_sleep = host::WAIT_FOR_EVENT;

// The open wait's round: its first query, and the PC state at its last poll.
// Anything taken in or drawn, a delay, a wait beginning or ending, starts anew.
bool round_begun = false;
Query round_first = Query::Keys;
uint32_t arrivals_seen = 0;
uint32_t drawings_seen = 0;
// What had been taken in at the first poll since the last delay (or since
// the wait began): anything since may be news to a query that came before.
uint32_t round_arrivals = 0;
// The open wait's last pump was a delay's: its next polls only glance.
bool after_delay = false;

int reads_now() {
    if (depth == 0) return 0;
    return depth <= MAX_OPEN ? open[depth - 1].reads : READS_KEYS | READS_BUTTON;
}

void new_round() {
    round_begun = false;
    after_delay = false;
    round_arrivals = buttons::taken_in();
    arrivals_seen = buttons::taken_in();
    drawings_seen = pc::video.drawings;
}

bool nothing_new() { return buttons::taken_in() == arrivals_seen && pc::video.drawings == drawings_seen; }

host::Backend* open_host() { return host::is_open() ? host::current() : nullptr; }

}  // namespace

void reset() {
    depth = 0;
    new_round();
}

int set_longest_sleep(int ms) {
    int was = longest_sleep;
    longest_sleep = ms < 0 ? host::WAIT_FOR_EVENT : ms;
    return was;
}

int begin_wait(int reads, bool answers_once) {
    int outer = depth;
    if (depth < MAX_OPEN) open[depth] = Wait{reads, answers_once};
    depth++;
    buttons::follow((reads & READS_BUTTON) != 0);
    new_round();
    // The program waits on what it has drawn: no refresh slot to wait for.
    if (host::Backend* b = open_host()) b->present_now();
    return outer;
}

void end_wait(int outer) {
    if (depth > 0 && depth <= MAX_OPEN && open[depth - 1].answers_once) buttons::spend_held_press();
    depth = outer < 0 ? 0 : outer;
    buttons::follow((reads_now() & READS_BUTTON) != 0);
    new_round();
}

void input(Query asked) {
    host::Backend* b = open_host();
    if (!b) return;
    b->present();
    // Back at the query its round began with and nothing new: the wait's
    // loop went round once and would only ask the same again, so the host
    // sleeps until its next event. A button change still to be taken in (or
    // a press held for its wait's queries) keeps the polls going.
    bool went_round =
        depth > 0 && round_begun && asked == round_first && nothing_new() && !buttons::pending();
    if (went_round) after_delay = false;
    b->pump(went_round ? longest_sleep : 0, after_delay ? host::Pump::Glance : host::Pump::Input);
    buttons::poll();
    if (!round_begun) round_arrivals = buttons::taken_in();
    if (!round_begun || !nothing_new()) {
        round_begun = true;
        round_first = asked;
    }
    arrivals_seen = buttons::taken_in();
    drawings_seen = pc::video.drawings;
}

void until_key() {
    host::Backend* b = open_host();
    if (!b) return;
    while (!pc::key_waiting()) {
        b->present();
        b->pump(buttons::pending() ? 0 : longest_sleep, host::Pump::Input);
        buttons::poll();
    }
    new_round();
}

void sleep(uint32_t ms) {
    host::Backend* b = open_host();
    if (!b) return;
    b->present_now();
    // A wait that only paces itself, drawing nothing: nothing would change
    // before the next event, so the delay lasts until then; input that came
    // since its round began (during the sleep, or after the round's first
    // query) ends the delay at once, to be read by the next poll.
    if (depth > 0 && pc::video.drawings == drawings_seen) {
        bool fresh = buttons::taken_in() != round_arrivals;
        b->pump(fresh || buttons::pending() ? 0 : longest_sleep, host::Pump::Delay);
        if (!(reads_now() & READS_BUTTON)) buttons::poll();  // nothing is held for a query
        round_begun = false;
        after_delay = true;
        return;
    }
    // The host waits here for the rest of the time or until an event
    // arrives, so a delay costs no CPU and a closed window is still noticed
    // during the title's four seconds.
    uint32_t start = b->now_ms();
    for (;;) {
        uint32_t elapsed = b->now_ms() - start;
        if (elapsed >= ms) break;
        b->pump(static_cast<int>(ms - elapsed), host::Pump::Delay);
    }
    round_begun = false;
    after_delay = depth > 0;
}

}  // namespace poll
