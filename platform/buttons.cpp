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

// Whether the wait open now reads the button (poll.h).
bool reading_button = false;

// Everything taken into the PC state so far.
uint32_t arrivals = 0;

// The press rule: the left button reported down alone by a query (seen);
// answered while no key has been found since; spent once a wait that
// answered with it has ended.
bool seen = false;
bool answered = false;
bool spent = false;

int shown_bits() { return pc::mouse_state.buttons; }

// How many keys wait, or (keys false) how many button changes.
int waiting(bool keys) {
    int n = 0;
    for (int i = 0; i < count; i++) {
        Item::Kind k = queue[i].kind;
        n += keys ? k == Item::Key || k == Item::Keypad : k == Item::Change;
    }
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
    arrivals++;
    pc::mouse_set_buttons(bits);
    awaiting = true;
    hold = 0;
    if (!(bits & pc::BUTTON_LEFT)) seen = answered = spent = false;
}

void take_in(const Item& it) {
    arrivals++;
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

// The press of `bit` waiting at item i taken back, with what follows it.
void take_back(int i, int bit) {
    for (int j = i; j < count; j++)
        if (queue[j].kind == Item::Change) queue[j].bits &= ~bit;
    drop_no_changes();
}

// A release into a full queue: the press it ends is taken back if it is
// still waiting; a press already shown is released with the newest change.
void release_into_full_queue(int bit) {
    int last_change = -1;
    for (int i = count - 1; i >= 0; i--) {
        if (queue[i].kind != Item::Change) continue;
        if (last_change < 0) last_change = i;
        if ((queue[i].bits & bit) && !(bits_before(i) & bit)) return take_back(i, bit);
    }
    if (last_change >= 0) queue[last_change].bits &= ~bit;
    drop_no_changes();
}

// Whether a key made before item `before` (the whole queue for -1) is
// still unread: in the keyboard buffer, or waiting ahead of it.
bool key_unread_before(int before) {
    if (pc::keyboard.count > 0) return true;
    for (int i = 0; i < before; i++)
        if (queue[i].kind == Item::Key || queue[i].kind == Item::Keypad) return true;
    return false;
}

// A release of `bit` whose press no query has seen, behind an unread key:
// the wait will find the key first, and the press would be gone by the
// time it looked at the button, so the whole click is lost. True if so.
bool lost_behind_a_key(int bit) {
    for (int i = count - 1; i >= 0; i--) {
        if (queue[i].kind != Item::Change) continue;
        if (!(queue[i].bits & bit) || (bits_before(i) & bit) || !key_unread_before(i)) return false;
        take_back(i, bit);
        return true;
    }
    // The press is the change shown, still unseen, with no change queued
    // after it (moves may be).
    if (waiting(false) > 0 || !awaiting || !(shown_bits() & bit) || !key_unread_before(0)) return false;
    pc::mouse_set_buttons(shown_bits() & ~bit);
    arrivals++;
    awaiting = false;
    return true;
}

}  // namespace

void move_to(int x, int y) {
    if (!reading_button) take_in_all();
    if (count == 0 && (free_to_follow() || !reading_button)) {
        arrivals++;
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

int latest() { return bits_before(count); }

void set(int bits) {
    bits &= 7;
    if (!reading_button) {
        take_in_all();
        if (bits != shown_bits()) show(bits);
        return;
    }
    int before = latest();
    if (bits == before) return;
    int released = before & ~bits;
    if (released == pc::BUTTON_LEFT && bits == 0 && lost_behind_a_key(pc::BUTTON_LEFT)) return;
    if (count == 0 && free_to_follow()) {
        show(bits);
        return;
    }
    if (waiting(false) < MAX_PENDING) {
        Item c{Item::Change, bits, 0, 0, 0, 0};
        latest_position(c.x, c.y);
        append(c);
        return;
    }
    // Full: a press is dropped (and so is its release later, which then
    // changes nothing); a release takes its press back.
    for (int bit = 1; bit <= 4; bit <<= 1)
        if (released & bit) release_into_full_queue(bit);
}

static bool key_item(Item::Kind kind, uint8_t ch, uint8_t scan) {
    if (!reading_button) take_in_all();
    if (count == 0 && (free_to_follow() || !reading_button)) {
        arrivals++;
        return kind == Item::Key ? pc::key_push(ch, scan) : pc::keypad_push(static_cast<char>(ch));
    }
    // Behind a click: dropped where the buffer could not hold it either.
    if (pc::keyboard.count + waiting(true) >= pc::KEY_BUFFER_SIZE) return false;
    append(Item{kind, 0, 0, 0, ch, scan});
    return true;
}

bool key(uint8_t ch, uint8_t scan) { return key_item(Item::Key, ch, scan); }
bool keypad(char k) { return key_item(Item::Keypad, static_cast<uint8_t>(k), 0); }

// Only the next poll or hand-in takes what waits in, so a press a wait
// ended on is still there for the wait that follows it at once (a blink's
// press for the wait that reads it).
void follow(bool reads_button) { reading_button = reads_button; }

void poll() {
    if (!reading_button) {
        take_in_all();
        return;
    }
    if (hold > 0) hold--;
    while (count > 0 && free_to_follow()) {
        take_in(queue[0]);
        for (int i = 1; i < count; i++) queue[i - 1] = queue[i];
        count--;
    }
}

bool pending() { return count > 0 || hold > 0; }

uint32_t taken_in() { return arrivals; }

int query() {
    int b = shown_bits();
    if (awaiting) {
        awaiting = false;
        if (b != 0) hold = HOLD_POLLS;
    }
    if (!(b & pc::BUTTON_LEFT)) {
        seen = answered = spent = false;
        return b;
    }
    if (spent) return b & ~pc::BUTTON_LEFT;
    if (b == pc::BUTTON_LEFT) seen = answered = true;
    return b;
}

void key_seen() { answered = false; }

void spend_held_press() {
    if (seen && answered && (shown_bits() & pc::BUTTON_LEFT)) spent = true;
}

void reset() {
    count = 0;
    awaiting = false;
    hold = 0;
    reading_button = false;
    arrivals = 0;
    seen = answered = spent = false;
}

}  // namespace buttons
