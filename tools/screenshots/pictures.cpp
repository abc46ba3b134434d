// The game's screens that the README shows (pictures/*.png), drawn on the script
// backend.
//
// Each picture is one function: it sets up a position, scripts the player's
// keys and clicks, and saves video memory at the moment the picture shows.
// To add a picture, write another function and list it in `pictures`.
#include "tools/screenshots/pictures.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "board/board.h"
#include "display/board_screen.h"
#include "game/game.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "input/move_entry.h"
#include "input/start_hole.h"
#include "platform/script/script_host.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "solver/queries.h"
#include "state/game_state.h"
#include "tools/screenshots/winning_game.h"

namespace {

bool saved_ok = true;  // no save failed
bool saved = false;    // a save happened

// What start-up does: the screen, its geometry, the mouse. The game state
// is set up beforehand; the script run leaves it alone.
void screen_and_mouse() {
    open_screen();
    mouse m;
    m.reset();
    numlock_on();
}

// A script step that saves the screen as it is at that moment.
std::function<void()> save_to(const std::string& path) {
    return [path] {
        if (script::save_png(path)) {
            saved = true;
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            saved_ok = false;
        }
    };
}

// A fresh game state with only (empty_x, empty_y) empty.
void new_game(int empty_x, int empty_y) {
    reset();
    newboard();
    board[empty_x][empty_y] = CELL_EMPTY;
    prepare_color();
    undo_store();
}

// Plays the solver's hint as the player's move, as the turn loop would.
void play_hint() {
    Solve = solve2();
    hint();
    if (test_move(fx, fy, d) == 1) {
        undo_store();
        movepeg2();
    }
}

// The turn's board screen with the solver's verdict, as the turn loop draws it.
void draw_turn() {
    Solve = solve2();
    printboard();
    status_line();
    mouse m;
    m.show();
}

// The starting-hole screen, with the column typed and the row asked for.
void start_hole(const std::string& path) {
    reset();
    prepare_color();
    script::ScriptHost h;
    h.wait(100).key('4').wait(100).call(save_to(path)).key('0');
    script::run(h, [] {
        screen_and_mouse();
        makehole();
    });
}

// A turn while the solver still finds a solution, two moves into a game:
// the peg of the next hint picked by keys, red, with the keypad diagram and
// the direction prompt.
void turn_solvable(const std::string& path) {
    new_game(4, 0);
    play_hint();
    play_hint();
    Solve = solve2();
    hint();
    script::ScriptHost h;
    h.wait(100).keypad(fx).wait(100).keypad(fy).wait(300).call(save_to(path)).key('q');
    script::run(h, [] {
        screen_and_mouse();
        draw_turn();
        getmove();
    });
}

// A turn on a position the searches cannot solve: only Quit and Undo remain.
void turn_unsolvable(const std::string& path) {
    new_game(4, 0);
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_EMPTY;
    for (cell_xy c : {cell_xy{0, 4}, cell_xy{5, 3}, cell_xy{6, 4}, cell_xy{7, 3}, cell_xy{8, 4}})
        board[c.x][c.y] = CELL_PEG;
    script::ScriptHost h;
    h.wait(300).call(save_to(path)).key('q');
    script::run(h, [] {
        screen_and_mouse();
        draw_turn();
        getmove();
    });
}

// Keys for a whole game through the program's own loop, each after a pause
// as a person would type them (the turn loop drops keys typed ahead).
void type(script::ScriptHost& h, const std::string& keys) {
    for (char c : keys) h.wait(100).key(c);
}

// The replay after Solve from the start, two jumps into its first set: the
// peg that landed red and blinking under the white prompt.
void replay(const std::string& path) {
    reset();
    script::ScriptHost h;
    type(h, "40s   ");
    h.wait(300).call(save_to(path));
    type(h, "qn");
    script::run(h, zarnel_main);
}

// The rating of a game won down to one peg, with the play-again dialog.
void rating(const std::string& path) {
    reset();
    script::ScriptHost h;
    type(h, "40");
    for (const typed_move& m : winning_game) type(h, m.xy + std::string(1, m.keypad));
    h.wait(300).call(save_to(path));
    type(h, "n");
    script::run(h, zarnel_main);
}

}  // namespace

const picture pictures[PICTURE_COUNT] = {
    {"start-hole.png", start_hole},
    {"turn-solvable.png", turn_solvable},
    {"turn-unsolvable.png", turn_unsolvable},
    {"replay.png", replay},
    {"rating.png", rating},
};

bool draw_picture(const picture& p, const std::string& path) {
    saved_ok = true;
    saved = false;
    p.make(path);
    return saved && saved_ok;
}
