// Waiting for a key or a click, and a click turned into cell digits.
#include "input/waits.h"

#include "display/layout.h"
#include "input/click_thresholds.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "state/game_state.h"

namespace {

// Polls, without pause, until a key is waiting or the left button alone is
// down; the keyboard is looked at first. Returns the low byte of kbhit, which
// is non-zero exactly when a key ended the wait.
int wait_key_or_click(mouse& mouse) {
    for (;;) {
        int k = kbhit() & 0xFF;
        if (k != 0) return k;
        if (mouse.button() == 1) return 0;
    }
}

// The Quit button of the replay screen and everything above and left of it.
bool in_quit_box(int x, int y) {
    return x < COMMAND_BUTTONS.replay_quit.right && y < COMMAND_BUTTONS.replay_quit.bottom;
}

}  // namespace

char waitpress2() {
    mouse mouse;
    const wait_reads wait(reads::keys_and_button);
    int k = wait_key_or_click(mouse);
    // A held button wins over a waiting key, which then stays queued.
    if (mouse.button() == 1) {
        mouseact = 1;
        mouse_input();
        return 0;
    }
    for (const wait_reads release(reads::button); mouse.button() == 1;) {
    }
    if (k != 0) return static_cast<char>(getch());
    return 0;
}

char waitpress3() {
    mouse mouse;
    const wait_reads wait(reads::keys_and_button);
    int k = wait_key_or_click(mouse);
    if (k != 0) return static_cast<char>(getch());
    // Touching the box at any moment while the button is held quits, so a
    // press dragged into it counts as well as one that starts there.
    char result = 0;
    for (const wait_reads drag(reads::button); mouse.button() == 1;) {
        int x = mouse.x();
        int y = mouse.y();
        if (in_quit_box(x, y)) result = 'q';
    }
    return result;
}

// The thresholds are fixed pixel columns and rows (input/click_thresholds.h), not
// the midpoints between the holes; every position maps to some cell.
void mouse_input() {
    mouse mouse;
    fx = click_digit(mouse.x(), PEG_CLICK_COLUMNS);
    fy = click_digit(mouse.y(), CLICK_ROWS);
    for (const wait_reads release(reads::button); mouse.button() == 1;) {
    }
}
