// Button changes, moves and keys into the PC in the order made, and one click per press.
#include "buttons.h"

#include "pc.h"

namespace buttons {

namespace {

struct Item {
    enum Kind : uint8_t { Change, Move, Key, Keypad } kind;
    int bits;  // Change: the new button bits
    int x, y;  // Change, Move: where the pointer was
    uint8_t ch, scan;
};

// Changes, keys and the moves between them; consecutive moves merge, so
// this is more than MAX_PENDING changes, a full keyboard buffer of keys and
// a move between each two can fill.
constexpr int CAPACITY = 64;
Item queue[CAPACITY];
int count = 0;

// The change shown in the driver state: not yet seen by a query, and polls
// left before the next may follow once it has been.
bool awaiting = false;
int hold = 0;

// Reading the mouse: the program's clock and its last query of the button.
uint64_t now_us = 0;
uint64_t last_query_us = 0;
bool queried = false;

// The press rule: the left button reported down alone by a query (seen), at
// which point the screen count was seen_screen; answered while no key has
// been found since. A new screen after an answer, and the press is spent.
bool seen = false;
bool answered = false;
bool spent = false;
uint32_t seen_screen = 0;

int shown_bits() { return pc::mouse_state.buttons; }

int changes_waiting() {
    int n = 0;
    for (int i = 0; i < count; i++) n += queue[i].kind == Item::Change;
    return n;
}

int keys_waiting() {
    int n = 0;
    for (int i = 0; i < count; i++) n += queue[i].kind == Item::Key || queue[i].kind == Item::Keypad;
    return n;
}

// The button bits once the changes before item i have been shown.
int bits_before(int i) {
    for (int j = i - 1; j >= 0; j--)
        if (queue[j].kind == Item::Change) return queue[j].bits;
    return shown_bits();
}

// Where the pointer is once everything waiting has been taken in.
void latest_position(int& x, int& y) {
    x = pc::mouse_state.x;
    y = pc::mouse_state.y;
    for (int i = count - 1; i >= 0; i--) {
        if (queue[i].kind != Item::Change && queue[i].kind != Item::Move) continue;
        x = queue[i].x;
        y = queue[i].y;
        return;
    }
}

void show(int bits) {
    pc::mouse_set_buttons(bits);
    awaiting = true;
    hold = 0;
    if (!(bits & pc::BUTTON_LEFT)) seen = answered = spent = false;
}

void take_in(const Item& it) {
    switch (it.kind) {
        case Item::Change:
            pc::mouse_move_to(it.x, it.y);
            show(it.bits);
            break;
        case Item::Move: pc::mouse_move_to(it.x, it.y); break;
        case Item::Key: pc::key_push(it.ch, it.scan); break;
        case Item::Keypad: pc::keypad_push(static_cast<char>(it.ch)); break;
    }
}

void pop_front() {
    for (int i = 1; i < count; i++) queue[i - 1] = queue[i];
    count--;
}

// Everything waiting, at once: the program is not reading the mouse. The
// last change stays unseen, so a button still held when a mouse-reading wait
// begins is seen by it before its release follows.
void take_in_all() {
    for (int i = 0; i < count; i++) take_in(queue[i]);
    count = 0;
    hold = 0;
}

// The change shown has been seen and held long enough for the next to follow.
bool free_to_follow() { return !awaiting && hold == 0; }

void append(const Item& it) {
    if (count < CAPACITY) queue[count++] = it;
}

// Changes that no longer change anything become the pointer moves they
// carried; moves in a row merge into the last.
void drop_no_changes() {
    int kept = 0;
    int bits = shown_bits();
    for (int i = 0; i < count; i++) {
        Item it = queue[i];
        if (it.kind == Item::Change) {
            if (it.bits == bits) it.kind = Item::Move;
            bits = it.bits;
        }
        if (it.kind == Item::Move && kept > 0 && queue[kept - 1].kind == Item::Move) {
            queue[kept - 1] = it;
            continue;
        }
        queue[kept++] = it;
    }
    count = kept;
}

// A release into a full queue: the press it ends is taken back if it is
// still waiting; a press already shown is released with the newest change.
void release_into_full_queue(int bit) {
    int last_change = -1;
    for (int i = count - 1; i >= 0; i--) {
        if (queue[i].kind != Item::Change) continue;
        if (last_change < 0) last_change = i;
        if ((queue[i].bits & bit) && !(bits_before(i) & bit)) {
            for (int j = i; j < count; j++)
                if (queue[j].kind == Item::Change) queue[j].bits &= ~bit;
            drop_no_changes();
            return;
        }
    }
    if (last_change >= 0) queue[last_change].bits &= ~bit;
    drop_no_changes();
}

// Spends a press that answered a wait once a new screen has begun; one that
// answered nothing is a click again on the new screen.
void settle_press() {
    if (!seen || spent || pc::video.screens == seen_screen) return;
    if (answered)
        spent = true;
    else
        seen = false;
}

}  // namespace

bool reading() { return queried && now_us - last_query_us <= READ_US; }

void move_to(int x, int y) {
    if (!reading()) take_in_all();
    if (count == 0 && (free_to_follow() || !reading())) {
        pc::mouse_move_to(x, y);
        return;
    }
    if (count > 0 && queue[count - 1].kind == Item::Move) {
        queue[count - 1].x = x;
        queue[count - 1].y = y;
        return;
    }
    append(Item{Item::Move, 0, x, y, 0, 0});
}

int latest() {
    for (int i = count - 1; i >= 0; i--)
        if (queue[i].kind == Item::Change) return queue[i].bits;
    return shown_bits();
}

void set(int bits) {
    bits &= 7;
    if (!reading()) {
        take_in_all();
        if (bits != shown_bits()) show(bits);
        return;
    }
    int before = latest();
    if (bits == before) return;
    if (count == 0 && free_to_follow()) {
        show(bits);
        return;
    }
    if (changes_waiting() < MAX_PENDING) {
        Item c{Item::Change, bits, 0, 0, 0, 0};
        latest_position(c.x, c.y);
        append(c);
        return;
    }
    // Full: a press is dropped (and so is its release later, which then
    // changes nothing); a release takes its press back.
    int released = before & ~bits;
    for (int bit = 1; bit <= 4; bit <<= 1)
        if (released & bit) release_into_full_queue(bit);
}

static bool key_item(Item::Kind kind, uint8_t ch, uint8_t scan) {
    if (!reading()) take_in_all();
    if (count == 0 && (free_to_follow() || !reading()))
        return kind == Item::Key ? pc::key_push(ch, scan) : pc::keypad_push(static_cast<char>(ch));
    // Behind a click: dropped where the buffer could not hold it either.
    if (pc::keyboard.count + keys_waiting() >= pc::KEY_BUFFER_SIZE) return false;
    append(Item{kind, 0, 0, 0, ch, scan});
    return true;
}

bool key(uint8_t ch, uint8_t scan) { return key_item(Item::Key, ch, scan); }
bool keypad(char k) { return key_item(Item::Keypad, static_cast<uint8_t>(k), 0); }

void clock(uint64_t program_us) { now_us = program_us; }

void keys_only() { queried = false; }

void poll() {
    if (!reading()) {
        take_in_all();
        return;
    }
    if (hold > 0) hold--;
    while (count > 0 && free_to_follow()) {
        Item it = queue[0];
        pop_front();
        take_in(it);
    }
}

bool pending() { return count > 0; }

int query() {
    queried = true;
    last_query_us = now_us;
    int b = shown_bits();
    if (awaiting) {
        awaiting = false;
        if (b != 0) hold = HOLD_POLLS;
    }
    if (!(b & pc::BUTTON_LEFT)) {
        seen = answered = spent = false;
        return b;
    }
    settle_press();
    if (spent) return b & ~pc::BUTTON_LEFT;
    if (b == pc::BUTTON_LEFT) {
        if (!seen) seen_screen = pc::video.screens;
        seen = answered = true;
    }
    return b;
}

void key_seen() {
    settle_press();
    answered = false;
}

void reset() {
    count = 0;
    awaiting = false;
    hold = 0;
    now_us = last_query_us = 0;
    queried = false;
    seen = answered = spent = false;
}

}  // namespace buttons
