// Move entry: reads one move or command from the player.
#include "input/move_entry.h"

#include "board/board.h"
#include "display/layout.h"
#include "display/pegs.h"
#include "graphics/graphics.h"
#include "input/click_thresholds.h"
#include "input/offers.h"
#include "input/prompt.h"
#include "input/waits.h"
#include "platform/screen_text.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "solver/queries.h"
#include "state/game_state.h"

namespace {

constexpr int NOT_A_COMMAND = -1;

// The numeric keypad's direction keys, drawn beside the board.
struct keypad_line {
    int y;
    const char* text;
};
// clang-format off
constexpr keypad_line keypad_diagram[5] = {
    {50, "  7   9"},
    {58, "   \\ / "},
    {66, " 4 - - 6"},
    {74, "   / \\  "},
    {82, "  1   3 "},
};
// clang-format on
constexpr const char* KEYPAD_WORDS = "7 up-left, 9 up-right, 4 left, 6 right, 1 down-left, 3 down-right";

// The letters Quit, Solve and Hint answer to at every prompt; Solve and Hint
// exist only while the solver still finds a solution.
int command_letter(char c) {
    if (c == 'q' || c == 'Q') return MOVE_QUIT;
    if (Solve != 0) {
        if (c == 's' || c == 'S') return MOVE_SOLVE;
        if (c == 'h' || c == 'H') {
            hint();
            return MOVE_PLAY;
        }
    }
    return NOT_A_COMMAND;
}

// Strictly inside: a click on a button's edge is no command.
bool inside(int x, int y, const button_box& b, int right) {
    return b.left < x && x < right && b.top < y && y < b.bottom;
}
bool inside(int x, int y, const button_box& b) { return inside(x, y, b, b.right); }

// The buttons the board screen drew for this mode, without their edges. The
// Undo click area stops short of its button's right edge.
int command_box(int x, int y) {
    const button_table& B = COMMAND_BUTTONS;
    if (Solve == 1) {
        if (inside(x, y, B.solve)) return MOVE_SOLVE;
        if (inside(x, y, B.hint)) {
            hint();
            return MOVE_PLAY;
        }
        if (inside(x, y, B.quit)) return MOVE_QUIT;
    } else if (inside(x, y, B.unsolvable_quit)) {
        return MOVE_QUIT;
    }
    if (inside(x, y, B.undo, UNDO_HIT_RIGHT)) {
        undomove();
        return MOVE_UNDO;
    }
    return NOT_A_COMMAND;
}

// blink ends on a waiting key or on the left button. Should the button have
// been let go again before it is looked at here, nothing is waiting: blink
// on, rather than block in getch while clicks go unseen.
bool clicked_after_blink(mouse& mouse) {
    const wait_reads wait(reads::keys_and_button);
    for (;;) {
        if (mouse.button() == 1) return true;
        if (kbhit()) return false;
        blink();
    }
}

// Read as one line of words, not five of symbols.
void draw_keypad_diagram() {
    screen_text::Marking figure(screen_text::Role::Figure, KEYPAD_WORDS);
    for (const keypad_line& line : keypad_diagram) outtextxy(500, line.y, line.text);
}

}  // namespace

int getmove() {
    mouse mouse;
    mice = 0;
    d = '8';

    setcolor(WHITE);
    ask_at(0, 70, "Input X Coordinate:");
    offer::Scope offer(offers::move_prompt());
    {
        // A command click returns with the button possibly still down; that
        // press answers this prompt only.
        const wait_reads wait(reads::keys_and_button, held_press::answers_once);
        blink();
        if (!clicked_after_blink(mouse)) {
            fx = static_cast<char>(getch());
            mice = 0;
        } else {
            int x = mouse.x();
            int y = mouse.y();
            int command = command_box(x, y);
            if (command != NOT_A_COMMAND) return command;
            mouse_input();
            mice = 1;
        }
    }
    echo(fx);
    int command = command_letter(fx);
    if (command != NOT_A_COMMAND) return command;
    if (fx == 'u' || fx == 'U') {
        undomove();
        return MOVE_UNDO;
    }

    ask_at(0, 100, "Input Y Coordinate:");
    // After a cell click the row is already known; otherwise only a key counts.
    if (mice == 0) {
        offer.now(offers::row_prompt());
        blink2();
        fy = static_cast<char>(getch());
    }
    echo(fy);
    command = command_letter(fy);
    if (command != NOT_A_COMMAND) {
        mice = 0;
        return command;
    }

    int x = digit_value(fx);
    int y = digit_value(fy);
    mice = 0;
    activeclr();
    if (x >= 0 && x < BOARD_W && y >= 0 && y < BOARD_H) active[x][y] = 1;
    drawpegs();
    draw_keypad_diagram();  // in the white drawpegs leaves selected

    setcolor(WHITE);
    ask_at(0, 130, "Input direction to move: ");
    offer.now(offers::direction_prompt());
    {
        // The landing click is read inside the wait it answered, so its
        // position is where it was made, not where the pointer went after
        // the release; other_coord waits for that release itself.
        const wait_reads wait(reads::keys_and_button);
        blink3();
        if (clicked_after_blink(mouse)) {
            other_coord();
        } else {
            d = static_cast<char>(getch());
            translate_dir();
        }
    }
    command = command_letter(d);
    if (command != NOT_A_COMMAND) return command;
    mice = 0;
    return MOVE_PLAY;
}

void translate_dir() {
    switch (d) {
        case '9': d = '0'; break;
        case '6': d = '1'; break;
        case '3': d = '2'; break;
        case '1': d = '3'; break;
        case '4': d = '4'; break;
        case '7': d = '5'; break;
        case '5':
        case '2':
        case '0': d = '8'; break;
        default: break;  // '8', letters and the rest stay as typed
    }
}

// The clicked hole is where the peg lands; its column ladder differs from
// the peg click's (input/click_thresholds.h).
void other_coord() {
    mouse mouse;
    gy = click_digit(mouse.y(), CLICK_ROWS);  // y is read first
    gx = click_digit(mouse.x(), LANDING_CLICK_COLUMNS);
    for (const wait_reads release(reads::button); mouse.button() == 1;) {
    }
    find_d();
}

// The clicked hole is the landing hole, two neighbour steps from the peg.
void find_d() {
    struct step {
        int dx, dy;
        char dir;
    };
    static constexpr step steps[6] = {
        {2, -2, '0'}, {4, 0, '1'}, {2, 2, '2'}, {-2, 2, '3'}, {-4, 0, '4'}, {-2, -2, '5'},
    };
    int dx = gx - fx;
    int dy = gy - fy;
    d = '8';
    for (const step& s : steps) {
        if (s.dx == dx && s.dy == dy) {
            d = s.dir;
            return;
        }
    }
}
