// Button changes one at a time into the driver state, and one click per press.
#include "buttons.h"

#include <cstdint>

#include "pc.h"

namespace buttons {

namespace {

struct Change {
    int bits;
    int x, y;          // where the pointer was when the buttons changed
    bool moved_after;  // the pointer moved before the next change, to (after_x, after_y)
    int after_x, after_y;
};

Change queue[MAX_PENDING];
int count = 0;            // changes waiting, oldest first
int hold = 0;             // polls the change last taken in stays visible
bool move_waits = false;  // a move that came during the hold, applied when it ends
int move_x = 0, move_y = 0;

// The press rule: the left button reported down alone by a query (seen), at
// which point the screen count was seen_screen; a new screen since, and the
// press is spent.
bool seen = false;
bool spent = false;
uint32_t seen_screen = 0;

int shown_bits() { return pc::mouse_state.buttons; }
int bits_before(int i) { return i == 0 ? shown_bits() : queue[i - 1].bits; }

void latest_position(int& x, int& y) {
    if (count > 0) {
        const Change& c = queue[count - 1];
        x = c.moved_after ? c.after_x : c.x;
        y = c.moved_after ? c.after_y : c.y;
    } else if (move_waits) {
        x = move_x;
        y = move_y;
    } else {
        x = pc::mouse_state.x;
        y = pc::mouse_state.y;
    }
}

// A pointer move behind the first `waiting` changes of the queue: it follows
// the last of them, or the hold of the change shown, or lands at once.
void move_behind(int waiting, int x, int y) {
    if (waiting > 0) {
        Change& c = queue[waiting - 1];
        c.moved_after = true;
        c.after_x = x;
        c.after_y = y;
    } else if (hold > 0) {
        move_waits = true;
        move_x = x;
        move_y = y;
    } else {
        pc::mouse_move_to(x, y);
    }
}

// Drops the changes that no longer change anything, keeping the pointer
// moves that followed them.
void drop_no_changes() {
    int kept = 0;
    for (int i = 0; i < count; i++) {
        int before = kept == 0 ? shown_bits() : queue[kept - 1].bits;
        if (queue[i].bits != before) {
            queue[kept++] = queue[i];
            continue;
        }
        const Change& c = queue[i];
        move_behind(kept, c.moved_after ? c.after_x : c.x, c.moved_after ? c.after_y : c.y);
    }
    count = kept;
}

// A release into a full queue: the press it ends is taken back if it is
// still waiting; a press already shown is released with the newest change.
void release_into_full_queue(int bit) {
    for (int i = count - 1; i >= 0; i--) {
        if ((queue[i].bits & bit) && !(bits_before(i) & bit)) {
            for (int j = i; j < count; j++) queue[j].bits &= ~bit;
            drop_no_changes();
            return;
        }
    }
    queue[count - 1].bits &= ~bit;
    drop_no_changes();
}

void show(const Change& c) {
    pc::mouse_move_to(c.x, c.y);
    pc::mouse_set_buttons(c.bits);
    hold = HOLD_POLLS;
    move_waits = c.moved_after;
    move_x = c.after_x;
    move_y = c.after_y;
    if (!(c.bits & pc::BUTTON_LEFT)) seen = spent = false;
}

}  // namespace

void move_to(int x, int y) { move_behind(count, x, y); }

int latest() { return count > 0 ? queue[count - 1].bits : shown_bits(); }

void set(int bits) {
    bits &= 7;
    int before = latest();
    if (bits == before) return;
    if (count < MAX_PENDING) {
        Change c{bits, 0, 0, false, 0, 0};
        latest_position(c.x, c.y);
        queue[count++] = c;
        return;
    }
    // Full: a press is dropped (and so is its release later, which then
    // changes nothing); a release takes its press back.
    int released = before & ~bits;
    for (int bit = 1; bit <= 4; bit <<= 1)
        if (released & bit) release_into_full_queue(bit);
}

void poll() {
    if (hold > 0) hold--;
    if (hold > 0) return;
    if (move_waits) {
        pc::mouse_move_to(move_x, move_y);
        move_waits = false;
    }
    if (count == 0) return;
    show(queue[0]);
    for (int i = 1; i < count; i++) queue[i - 1] = queue[i];
    count--;
}

bool pending() { return count > 0 || move_waits; }

int query() {
    int b = pc::mouse_state.buttons;
    if (!(b & pc::BUTTON_LEFT)) {
        seen = spent = false;
        return b;
    }
    if (seen && pc::video.screens != seen_screen) spent = true;
    if (spent) return b & ~pc::BUTTON_LEFT;
    if (!seen && b == pc::BUTTON_LEFT) {
        seen = true;
        seen_screen = pc::video.screens;
    }
    return b;
}

void reset() {
    count = 0;
    hold = 0;
    move_waits = false;
    seen = spent = false;
}

}  // namespace buttons
