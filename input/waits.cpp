// Waiting for a key or a click, and a click turned into cell digits.
#include "input/waits.h"

#include "include/game_state.h"
#include "input/conio.h"
#include "input/mouse.h"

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

// The Quit button of the replay screen and everything above it.
bool in_quit_box(int x, int y) { return x < 82 && y < 52; }

}  // namespace

char waitpress2() {
    mouse mouse;
    int k = wait_key_or_click(mouse);
    // A held button wins over a waiting key, which then stays queued.
    if (mouse.button() == 1) {
        mouseact = 1;
        mouse_input();
        return 0;
    }
    while (mouse.button() == 1) {
    }
    if (k != 0) return static_cast<char>(getch());
    return 0;
}

char waitpress3() {
    mouse mouse;
    int k = wait_key_or_click(mouse);
    if (k != 0) return static_cast<char>(getch());
    // Touching the box at any moment while the button is held quits, so a
    // press dragged into it counts as well as one that starts there.
    char result = 0;
    while (mouse.button() == 1) {
        int x = mouse.x();
        int y = mouse.y();
        if (in_quit_box(x, y)) result = 'q';
    }
    return result;
}

// The thresholds are fixed pixel columns and rows, not the midpoints
// between the holes; every position maps to some cell.
void mouse_input() {
    mouse mouse;
    int x = mouse.x();
    int y = mouse.y();
    if (x > 520) fx = '8';
    else if (x > 465) fx = '7';
    else if (x > 410) fx = '6';
    else if (x > 351) fx = '5';
    else if (x > 289) fx = '4';
    else if (x > 233) fx = '3';
    else if (x > 170) fx = '2';
    else if (x > 115) fx = '1';
    else fx = '0';
    if (y > 400) fy = '4';
    else if (y > 300) fy = '3';
    else if (y > 200) fy = '2';
    else if (y > 100) fy = '1';
    else fy = '0';
    while (mouse.button() == 1) {
    }
}
