// Whole games from fuzzer bytes: the input becomes a script of keys, pointer
// moves and clicks for the script backend, zarnel_main plays it from the
// title to wherever it ends, and the game state is checked at every wait.
//
// The bytes read as follows (so a corpus file can be mostly plain text):
//   0x20..0x7E      that key ("40" chooses the top hole, "229" a move, ...)
//   0x01..0x1F      that control key          0x00 s   a key without character, scan code s
//   0x80..0x8A      a keypad key 0..9, '.'
//   0x90 x y        a click at (x * 640 / 256, y * 480 / 256)
//   0x91 x y        the pointer moved there    0x92 / 0x93  left button down / up
//   0x94 b          buttons b & 7 down         0x95 n   a click on hole n % 15
//   0x96 n          a click on a button or dialog cell (n % 8)
//   0x97 n          nothing for 4 * n ms       0x98     pauses off/on
//   anything else   a key with that code
// Every input comes after a short pause, as a person's would, unless pauses
// are off; then inputs follow at the next polls and may be flushed or pile up.
// The game state is checked before and after every input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "game/game.h"
#include "include/game_state.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"

namespace {

constexpr size_t MAX_INPUT = 4096;
constexpr uint32_t PAUSE_MS = 100;

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

bool on_triangle(int x, int y) { return std::abs(x - 4) <= y && (x + y) % 2 == 0; }

// What must hold at every wait of the game.
void check_state() {
    int pegs = 0, empty = 0;
    for (int x = 0; x < BOARD_W; x++)
        for (int y = 0; y < BOARD_H; y++) {
            char c = board[x][y];
            // A typed cell off the triangle may be marked; drawing ignores it.
            if (active[x][y] != 0 && active[x][y] != 1) fail("a mark that is not 0 or 1");
            if (!on_triangle(x, y)) {
                if (c != CELL_NONE) fail("a cell off the triangle is not ' '");
                continue;
            }
            if (c == CELL_PEG) pegs++;
            else if (c == CELL_EMPTY) empty++;
            else fail("a hole that is neither 'x' nor 'o'");
        }
    // Fifteen holes, each 'x' or 'o'; a game never runs out of pegs.
    if (pegs < 1 || pegs + empty != 15) fail("peg count out of 1..15");
    if (Solve != 0 && Solve != 1) fail("Solve is not 0 or 1");
    if (solve_active != 0 && solve_active != 1) fail("solve_active is not 0 or 1");
    if (current_set < 0 || current_set > STORE_SETS) fail("current_set out of the store");
    if (tally < 0 || tally > 13) fail("tally out of 0..13");
    if (mice != 0 && mice != 1) fail("mice is not 0 or 1");
    const pc::Keyboard& kb = pc::keyboard;
    if (kb.count < 0 || kb.count > pc::KEY_BUFFER_SIZE) fail("keyboard buffer count");
    const pc::Mouse& m = pc::mouse_state;
    if (m.x < 0 || m.x >= pc::SCREEN_W || m.y < 0 || m.y >= pc::SCREEN_H) fail("pointer off the screen");
}

void check_screen() {
    for (const auto& row : pc::video.pixels)
        for (uint8_t p : row)
            if (p > 15) fail("a pixel outside the 16 colours");
}

struct target {
    int x, y;
};
// The command buttons of both board modes and the replay, and the dialog's cells.
constexpr target targets[8] = {{50, 40}, {155, 40}, {246, 40}, {40, 40}, {395, 40}, {420, 240}, {520, 240}, {30, 30}};

class ScriptBuilder {
public:
    explicit ScriptBuilder(script::ScriptHost& h) : h_(h) {}

    void build(const uint8_t* data, size_t size) {
        size_t i = 0;
        auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
        while (i < size) {
            uint8_t b = next();
            if (b == 0x98) {
                pauses_ = !pauses_;
                continue;
            }
            if (b == 0x97) {
                h_.wait(4u * next());
                continue;
            }
            // The check runs once the game has settled at its wait, and
            // again right after the input reached it.
            if (pauses_) h_.wait(PAUSE_MS).call(check_state);
            if (b == 0x00) h_.extended(next());
            else if (b >= 0x80 && b <= 0x8A) h_.keypad(b == 0x8A ? '.' : static_cast<char>('0' + (b - 0x80)));
            else if (b == 0x90 || b == 0x91) {
                int x = next() * pc::SCREEN_W / 256, y = next() * pc::SCREEN_H / 256;
                if (b == 0x90) h_.click(x, y);
                else h_.move_to(x, y);
            } else if (b == 0x92) h_.press();
            else if (b == 0x93) h_.release();
            else if (b == 0x94) h_.press(next() & 7);
            else if (b == 0x95) {
                const cell_xy& c = triangle_cells[next() % 15];
                h_.click(319 + 62 * (c.x - 4), 50 + 100 * c.y);
            } else if (b == 0x96) {
                const target& t = targets[next() % 8];
                h_.click(t.x, t.y);
            } else {
                h_.key(static_cast<char>(b));
            }
            h_.call(check_state);
        }
    }

private:
    script::ScriptHost& h_;
    bool pauses_ = true;
};

// The globals as a freshly started program has them.
void fresh_program() {
    reset();
    std::memset(board, CELL_NONE, sizeof board);
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_PEG;
    Solve = 0;
    mice = 0;
    mouseact = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MAX_INPUT) return -1;  // not added to the corpus
    script::ScriptHost h;
    ScriptBuilder(h).build(data, size);
    fresh_program();
    script::run(h, zarnel_main);
    check_screen();
    return 0;
}
