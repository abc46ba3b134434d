// Support for whole-game tests: a player who types and clicks at the game's
// own pace, runs of zarnel_main on the script backend, and looks at the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "board/board.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "state/game_state.h"
#include "tests/board/fifteen_holes.h"
#include "tests/display/screen_test.h"
#include "tools/screenshots/winning_game.h"

namespace game_test {

using screen_test::count_in;
using screen_test::hole_x;
using screen_test::hole_y;
using screen_test::pixel;

// Every input is preceded by a pause, as a person's would be. A poll delivers
// one step of the script, and the turn loop flushes the keyboard with polls
// of its own between turns: the pause outlasts those polls (an idle poll lets
// a few milliseconds pass), so they find nothing, and keys do not pile up
// ahead of the waits that read them.
class Player {
   public:
    explicit Player(script::ScriptHost& h) : h_(h) {}

    Player& key(char c) {
        h_.wait(PAUSE_MS).key(c);
        return *this;
    }
    Player& keys(const std::string& text) {
        for (char c : text) key(c);
        return *this;
    }
    // A move typed as its column and row digits and a keypad direction key.
    Player& move(const char* xy, char keypad) {
        key(xy[0]).key(xy[1]);
        h_.wait(PAUSE_MS).keypad(keypad);
        return *this;
    }
    Player& click(int x, int y, int buttons = 1) {
        h_.wait(PAUSE_MS).click(x, y, buttons);
        return *this;
    }
    Player& click_hole(int x, int y) { return click(hole_x(x), hole_y(y)); }
    // Runs fn once the game has reacted to everything before and waits again.
    Player& look(std::function<void()> fn) {
        h_.wait(LOOK_MS).call(std::move(fn));
        return *this;
    }

   private:
    static constexpr uint32_t PAUSE_MS = 100;
    static constexpr uint32_t LOOK_MS = 200;
    script::ScriptHost& h_;
};

// A fresh program: what the globals hold when the process starts.
inline void fresh_program() {
    reset();
    std::memset(board, 0, sizeof board);
    Solve = 0;
}

inline script::Outcome run_game(script::ScriptHost& h) {
    fresh_program();
    return script::run(h, zarnel_main);
}

// Pegs on the board, cell by cell, as a string of 15 'x'/'o' in triangle order.
inline std::string position() { return testpos::holes(); }
inline std::string start_position(int empty_x, int empty_y) {
    std::string s;
    for (const cell_xy& c : triangle_cells) s += (c.x == empty_x && c.y == empty_y) ? CELL_EMPTY : CELL_PEG;
    return s;
}

// The board after the first n jumps of the winning game.
inline std::string after_winning_moves(int n) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    for (int i = 0; i < n; i++) p.move(winning_game[i].xy, winning_game[i].keypad);
    std::string pos;
    p.look([&] { pos = position(); });
    run_game(h);
    return pos;
}

// The peg colour seen in the middle of the peg body at cell (x, y).
inline int peg_colour(int x, int y) { return pixel(hole_x(x), hole_y(y) - 15); }

// The red pixels inside the rating box (its face, without the outline).
inline std::string red_in_rating_box() {
    std::string s;
    for (int y = midy + 101; y < midy + 170; y++)
        for (int x = midx - 199; x < midx + 200; x++) s += pixel(x, y) == RED ? '#' : '.';
    return s;
}

// What the rating box would hold with `text` in it: drawn on a scratch copy
// of the screen in the rating's settings, then the screen is put back.
inline std::string rating_box_with(const char* text) {
    static pc::Video saved;
    saved = pc::video;
    for (int y = midy + 101; y < midy + 170; y++)
        for (int x = midx - 199; x < midx + 200; x++) putpixel(x, y, WHITE);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
    setcolor(RED);
    outtextxy(midx, midy + 130, text);
    std::string s = red_in_rating_box();
    pc::video = saved;
    return s;
}

// True while the play-again dialog is on the screen: its light-blue frame
// and separators, and its white face.
inline bool dialog_shown() {
    return pixel(midx - 175, midy) == LIGHTBLUE && pixel(midx + 50, midy + 20) == LIGHTBLUE &&
           pixel(midx + 150, midy + 20) == LIGHTBLUE && pixel(midx + 100, midy + 25) == WHITE;
}

// Saves the screen as a PNG when a test fails.
using GameTest = screen_test::ScreenTest;

}  // namespace game_test
