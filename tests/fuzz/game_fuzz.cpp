// Whole games from fuzzer bytes: the input becomes a script of keys, pointer
// moves and clicks for the script backend, zarnel_main plays it from the
// title to wherever it ends, and a referee looks at the game at every poll.
//
// The bytes read as follows (so a corpus file can be mostly plain text, and
// game.dict holds the words of this language):
//   0x20..0x7E      that key ("40" chooses the top hole, "229" a move, ...)
//   0x01..0x1F      that control key          0x00 s   a key without character, scan code s
//   0x80..0x8A      a keypad key 0..9, '.'
//   0x90 x y        a click at (x * 640 / 256, y * 480 / 256)
//   0x91 x y        the pointer moved there    0x92 / 0x93  left button down / up
//   0x94 b          buttons b & 7 down         0x95 n   a click on hole n % 15
//   0x96 n          a click on a button or dialog cell (n % 8)
//   0x97 n          nothing for 4 * n ms       0x98     pauses off/on
//   0x99            the Num Lock key (the keypad's digits off or on)
//   anything else   a key with that code
// Every input comes after a short pause, as a person's would, unless pauses
// are off; then inputs follow at the next polls and may be flushed or pile up.
//
// The referee knows the rules on its own, from this file only: the fifteen
// holes, the jumps between them and the solver's verdict. Between two polls
// the board may change only by one legal jump, an undo back to the position
// before the last move, the replay going back to the position it solves, or
// a new game (after the play-again dialog). It also checks that every turn
// shows the solver's verdict on its board, and its status line says it in
// its colour; that every Hint is the first jump of the solution the search
// finds; that a peg keeps its colour from the start of the turns through
// every jump it makes and is drawn so (or red while marked); that an undo
// comes only from the turn's first prompt; that every game starts with Num
// Lock on; that a game never ends while a jump is left (unless the player
// stopped it), that Solve is only offered for a solvable position, every
// replayed set ends with one peg and the replay never ends at "Next
// solution set." before its last set, the rating reads as the pegs left
// say, and every key typed after a pause and read (outside the dialog)
// shows something before the next one comes.
//
// It follows every key as the program takes it, by what the screen showed
// at the last poll, and every click as the program's queries of the button
// report it, by the click ladders: a turn's move, typed at its three prompts
// or clicked (the peg, the landing hole), makes exactly the jump it names, or
// leaves the board as it was under "Invalid move!"; an "n" taken at the
// dialog ends the program; the keys that came in while the turn's solver
// query thought are taken before the turn's screen is drawn, that is
// dropped. In a replay the peg that has just jumped shows red, the jumps are
// those of the referee's own full solve, set by set in order, and a replay
// that runs to its end shows all of its sets (up to 50).
//
// With ZARNEL_FUZZ_STATS set in the environment the target prints, when the
// process ends, how many games it played and which ratings and screens they
// reached (scripts/fuzz sets it).
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "display/layout.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "graphics/graphics_internal.h"
#include "input/click_thresholds.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "state/game_state.h"

namespace {

constexpr size_t MAX_INPUT = 1024;
// A person's pause before each input: the game reaches its next wait well
// within it, so the input is read there instead of flushed.
constexpr uint32_t PAUSE_MS = 100;

// The referee's own loops over cells and jumps: not worth tracing, and they
// run at every poll.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// ---- The rules, kept apart from the game's own tables ----

// The holes in the order the game copies them, row by row from the apex.
struct hole {
    int x, y;
};
constexpr hole holes[15] = {{4, 0}, {3, 1}, {5, 1}, {2, 2}, {4, 2}, {6, 2}, {1, 3}, {3, 3},
                            {5, 3}, {7, 3}, {0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4}};

bool on_triangle(int x, int y) { return std::abs(x - 4) <= y && (x + y) % 2 == 0; }

int hole_index(int x, int y) {
    for (int i = 0; i < 15; i++)
        if (holes[i].x == x && holes[i].y == y) return i;
    return -1;
}

// A position: bit i set when hole i holds a peg.
using Position = uint16_t;
constexpr Position FULL = 0x7FFF;
int pegs(Position p) { return std::popcount(p); }

// Landing and jumped cell offsets of the six directions (right, down-right, ...).
constexpr int land_dx[6] = {2, 4, 2, -2, -4, -2}, land_dy[6] = {-2, 0, 2, 2, 0, -2};

struct Jump {
    Position from, over, to;
};
struct Jumps {
    Jump j[36];
    int n = 0;
    Jumps() {
        for (const hole& h : holes)
            for (int d = 0; d < 6; d++) {
                int to = hole_index(h.x + land_dx[d], h.y + land_dy[d]);
                int over = hole_index(h.x + land_dx[d] / 2, h.y + land_dy[d] / 2);
                if (to >= 0 && over >= 0)
                    j[n++] =
                        Jump{Position(1u << hole_index(h.x, h.y)), Position(1u << over), Position(1u << to)};
            }
    }
};
const Jumps jumps;

bool can_jump(Position p, const Jump& j) { return (p & j.from) && (p & j.over) && !(p & j.to); }

// The jump that turns `before` into `after`, or null when no legal one does.
NO_COVERAGE const Jump* legal_jump(Position before, Position after) {
    for (int i = 0; i < jumps.n; i++) {
        const Jump& j = jumps.j[i];
        if (can_jump(before, j) && after == (before ^ j.from ^ j.over ^ j.to)) return &j;
    }
    return nullptr;
}

NO_COVERAGE bool dead(Position p) {
    for (int i = 0; i < jumps.n; i++)
        if (can_jump(p, jumps.j[i])) return false;
    return true;
}

// The solver's verdict on a position, worked out here the way the game's
// search is meant to work: a depth-first search over the 9 x 5 grid that
// resumes a level at the cell where it stopped with the next direction, and
// keeps that lowest direction for every later cell of the level; first in
// row order, then in column order, then in column order on the board turned
// half a turn. "Solvable" means one of them reached a single peg.
struct Grid {
    char c[9][5];
};

// A jump as the game enters it: the peg's cell and the direction code.
struct Move {
    int x, y, d;
};

// One scan step of a level: the first peg at or after cell `at` (in the
// scan order) with a jump in a direction from `from_dir` on. On success `at`
// is that cell, so the level resumes there.
NO_COVERAGE bool next_jump(const Grid& g, bool by_column, int& at, int from_dir, Move& m) {
    for (; at < 45; at++) {
        int x = by_column ? at / 5 : at % 9, y = by_column ? at % 5 : at / 9;
        if (g.c[x][y] != 'x') continue;
        for (int d = from_dir; d <= 5; d++) {
            int tx = x + land_dx[d], ty = y + land_dy[d];
            if (tx < 0 || tx > 8 || ty < 0 || ty > 4) continue;
            if (g.c[x + land_dx[d] / 2][y + land_dy[d] / 2] != 'x' || g.c[tx][ty] != 'o') continue;
            m = Move{x, y, d};
            return true;
        }
    }
    return false;
}

NO_COVERAGE void apply(Grid& g, const Move& m, char from, char to) {
    g.c[m.x][m.y] = g.c[m.x + land_dx[m.d] / 2][m.y + land_dy[m.d] / 2] = from;
    g.c[m.x + land_dx[m.d]][m.y + land_dy[m.d]] = to;
}

// `first`, when given, receives the first jump of the solution found.
NO_COVERAGE bool search(Grid& g, bool by_column, int left, Move* first = nullptr) {
    if (left == 1) return true;
    int at = 0;
    Move m{};
    for (int from_dir = 0; from_dir <= 5 && next_jump(g, by_column, at, from_dir, m); from_dir = m.d + 1) {
        apply(g, m, 'o', 'x');
        if (first) *first = m;
        bool solved = search(g, by_column, left - 1);
        apply(g, m, 'x', 'o');
        if (solved) return true;
    }
    return false;
}

// The solutions the Solve command stores, in the order its search reaches
// them: the same search, applying every jump and noting every solution,
// until the store's 50 sets are full.
constexpr int STORE = 50;
struct Solutions {
    Jump set[STORE][13];
    int n = 0, len = 0;
    Jump path[13];
};

// The jump of move m as holes, turned back to the real board when the
// search ran on the board turned half a turn.
NO_COVERAGE Jump as_jump(const Move& m, bool turned) {
    int x = m.x, y = m.y, tx = x + land_dx[m.d], ty = y + land_dy[m.d];
    if (turned) x = 8 - x, y = 4 - y, tx = 8 - tx, ty = 4 - ty;
    auto bit = [](int hx, int hy) { return Position(1u << hole_index(hx, hy)); };
    return Jump{bit(x, y), bit((x + tx) / 2, (y + ty) / 2), bit(tx, ty)};
}

NO_COVERAGE void collect(Grid& g, bool by_column, bool turned, int depth, int left, Solutions& s) {
    if (left == 1) {
        if (s.n == 0) s.len = depth;
        std::memcpy(s.set[s.n++], s.path, sizeof s.path);
        return;
    }
    int at = 0;
    Move m{};
    for (int from_dir = 0; from_dir <= 5 && s.n < STORE && next_jump(g, by_column, at, from_dir, m);
         from_dir = m.d + 1) {
        apply(g, m, 'o', 'x');
        s.path[depth] = as_jump(m, turned);
        collect(g, by_column, turned, depth + 1, left - 1, s);
        apply(g, m, 'x', 'o');
    }
}

// The position on the grid, and on the grid turned half a turn.
void grids(Position p, Grid& g, Grid& turned) {
    std::memset(&g, ' ', sizeof g);
    std::memset(&turned, ' ', sizeof turned);
    for (int i = 0; i < 15; i++) {
        char c = (p >> i) & 1 ? 'x' : 'o';
        g.c[holes[i].x][holes[i].y] = c;
        turned.c[8 - holes[i].x][4 - holes[i].y] = c;
    }
}

bool solvable(Position p) {
    static int8_t known[1 << 15];  // 0 unknown, 1 no, 2 yes
    int8_t& k = known[p];
    if (k == 0) {
        Grid g, turned;
        grids(p, g, turned);
        bool yes = search(g, false, pegs(p)) || search(g, true, pegs(p)) || search(turned, true, pegs(p));
        k = yes ? 2 : 1;
    }
    return k == 2;
}

// The full solve: row order on the position, else column order, else
// column order on the turned board, whichever first stores a solution.
NO_COVERAGE void full_solve(Position p, Solutions& s) {
    Grid g, turned;
    grids(p, g, turned);
    s.n = 0;
    collect(g, false, false, 0, pegs(p), s);
    if (s.n == 0) collect(g, true, false, 0, pegs(p), s);
    if (s.n == 0) collect(turned, true, true, 0, pegs(p), s);
}

// The Hint command's jump from a solvable position: the first jump of the
// solution the first successful search finds, turned back to the real board
// when that is the search on the turned one (a half turn reverses every
// direction).
NO_COVERAGE Move hint_for(Position p) {
    Grid g, turned;
    grids(p, g, turned);
    Move m{};
    if (search(g, false, pegs(p), &m) || search(g, true, pegs(p), &m)) return m;
    search(turned, true, pegs(p), &m);
    return Move{8 - m.x, 4 - m.y, (m.d + 3) % 6};
}

NO_COVERAGE Position board_position() {
    Position p = 0;
    for (int i = 0; i < 15; i++)
        if (board[holes[i].x][holes[i].y] == CELL_PEG) p |= Position(1u << i);
    return p;
}

// The colour each peg gets when a game's turns begin, hole by hole.
constexpr int16_t home_colour[15] = {14, 15, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 6};
constexpr int RED = 4, GREEN = 2, BLUE = 1, LIGHTBLUE = 9, LIGHTMAGENTA = 13, WHITE = 15;

// ---- What the screen shows, from a few pixels ----

NO_COVERAGE int pixel(int x, int y) { return pc::video.pixels[y][x]; }

// The play-again dialog: its light-blue frame and separators, its white face.
NO_COVERAGE bool dialog_shown() {
    constexpr int mx = 319, my = 239;
    return pixel(mx - 175, my) == LIGHTBLUE && pixel(mx + 50, my + 20) == LIGHTBLUE &&
           pixel(mx + 150, my + 20) == LIGHTBLUE && pixel(mx + 100, my + 25) == WHITE;
}

// The rating for the pegs left, as the player is told it.
const char* rating_for(int pegs_left) {
    switch (pegs_left) {
        case 1: return "You're a genius!";
        case 2: return "You're pretty smart!";
        case 3: return "Nice try... ";
        default: return "No comment...";
    }
}

// True when the pixels of `colour` in the rectangle (left, top)..(right,
// bottom) are exactly those `draw` paints in it on a face of `face`: it
// draws on the screen with the settings it chooses, and the screen and the
// drawing settings are put back, and so are the screen's counts of
// drawings (a delay in a wait that drew nothing goes by them) and the box
// drawing touched.
template <class Draw>
NO_COVERAGE bool area_reads(int left, int top, int right, int bottom, int face, int colour, Draw draw) {
    static uint8_t shown[pc::SCREEN_H][pc::SCREEN_W];
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) shown[y][x] = pc::video.pixels[y][x];
    bool changed = pc::video.changed;
    uint32_t drawings = pc::video.drawings, screens = pc::video.screens;
    pc::Box touched = pc::video.touched;
    gfx::Settings settings = gfx::settings;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) pc::video.pixels[y][x] = static_cast<uint8_t>(face);
    draw();
    bool same = true;
    for (int y = top; y <= bottom && same; y++)
        for (int x = left; x <= right && same; x++) same = (shown[y][x] == colour) == (pixel(x, y) == colour);
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) pc::video.pixels[y][x] = shown[y][x];
    pc::video.changed = changed;
    pc::video.drawings = drawings;
    pc::video.screens = screens;
    pc::video.touched = touched;
    gfx::settings = settings;
    return same;
}

// True when the rating box's face holds exactly the red pixels of `text`.
NO_COVERAGE bool rating_box_reads(const char* text) {
    constexpr int mx = 319, my = 239;
    return area_reads(mx - 199, my + 101, mx + 199, my + 169, WHITE, RED, [text] {
        settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
        settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
        setcolor(RED);
        outtextxy(mx, my + 130, text);
    });
}

// True when the status line reads `text` in `colour` and nothing else: the
// default font, left-justified and centred on y = 120 from x = 420.
NO_COVERAGE bool status_line_reads(const char* text, int colour) {
    return area_reads(420, 110, 639, 130, 0, colour,
                      [text, colour] {
                          settextjustify(JUSTIFY_LEFT, JUSTIFY_CENTER);
                          settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
                          setcolor(colour);
                          outtextxy(420, 120, text);
                      }) &&
           area_reads(420, 110, 639, 130, 0, colour == GREEN ? RED : GREEN, [] {});
}

NO_COVERAGE int count_in(int left, int top, int right, int bottom, int colour) {
    int n = 0;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) n += pixel(x, y) == colour;
    return n;
}

NO_COVERAGE bool screen_blank() {
    for (const auto& row : pc::video.pixels)
        for (uint8_t p : row)
            if (p != 0) return false;
    return true;
}

// The board's triangle is on the screen (blue between the holes of rows 2 and 3).
NO_COVERAGE bool board_shown() { return pixel(319, 300) == BLUE; }

// A turn of play waits on this screen: the board with its Undo button,
// which only the turn's two button rows have (its outline is light blue
// where the triangle would show blue).
NO_COVERAGE bool turn_screen() { return board_shown() && pixel(348, 45) == LIGHTBLUE; }

// The turn's first prompt: "Input X Coordinate:" and no second prompt yet.
NO_COVERAGE bool at_first_prompt() {
    return count_in(0, 66, 150, 74, WHITE) > 40 && count_in(0, 96, 150, 104, WHITE) == 0;
}

// The turn's second and third prompts: "Input Y Coordinate:" at y = 100,
// "Input direction to move: " at y = 130.
NO_COVERAGE bool y_prompt_shown() { return count_in(0, 96, 150, 104, WHITE) > 40; }
NO_COVERAGE bool direction_prompt_shown() { return count_in(0, 126, 150, 134, WHITE) > 40; }

// True when every pixel `draw` paints in `colour` in the rectangle is that
// colour on the screen too (other drawing may have painted around it).
template <class Draw>
NO_COVERAGE bool area_holds(int left, int top, int right, int bottom, int colour, Draw draw) {
    static uint8_t want[pc::SCREEN_H][pc::SCREEN_W];
    bool holds = true;
    area_reads(left, top, right, bottom, 0, colour, [&] {
        draw();
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) want[y][x] = pixel(x, y) == colour;
    });
    for (int y = top; y <= bottom && holds; y++)
        for (int x = left; x <= right && holds; x++) holds = !want[y][x] || pixel(x, y) == colour;
    return holds;
}

// "Invalid move!" in red in the middle of the screen, in the default font.
NO_COVERAGE bool invalid_move_shown() {
    constexpr int mx = 319, my = 239;
    return area_holds(mx - 60, my - 6, mx + 60, my + 6, RED, [] {
        settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
        settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
        setcolor(RED);
        outtextxy(mx, my, "Invalid move!");
    });
}

// The replay's "Next solution set." line, light magenta on black.
NO_COVERAGE bool next_set_shown() { return count_in(10, 86, 160, 94, LIGHTMAGENTA) > 30; }

// The colour the screen shows at a peg's head.
NO_COVERAGE int head_colour(int hole) {
    return pixel(SCREEN_MID_X + 62 * (holes[hole].x - 4), 50 + 100 * holes[hole].y - 33);
}

// ---- What the fuzzer is steered by, and what it reports ----

// libFuzzer treats these as coverage of its own: a position with k pegs in
// play, a game rated with k pegs, the n-th replayed set, the n-th game of an
// input, each kind of change of the board are each new ground (the
// referee's own code is not traced).
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t reached[72];
void count(int i) {
    if (reached[i] < 255) reached[i]++;
}
constexpr int AT_PEGS = 0, RATED = 16, REPLAY_SET = 32, GAME_NO = 48, TRANSITION = 64;
enum { JUMP, REPLAY_JUMP, UNDO, RESTART, START_SCREEN, NEW_GAME };

struct Stats {
    bool on = std::getenv("ZARNEL_FUZZ_STATS") != nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    long inputs = 0, games = 0, rated[16] = {}, replays = 0, replays_done = 0, sets = 0, undos = 0,
         hints_or_moves = 0, unsolvable_turns = 0, start_screens = 0, ended = 0, hints = 0, status_lines = 0,
         typed_moves = 0, clicked_moves = 0, typed_invalid = 0, no_answers = 0, dropped_keys = 0,
         red_pegs = 0, full_replays = 0;
    ~Stats() {
        if (!on) return;
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "stats: %ld inputs, %ld games in %.1f s: %.1f games/s, %.1f inputs/s\n", inputs,
                     games, s, games / s, inputs / s);
        std::fprintf(stderr, "stats: rated with 1 peg %ld, 2 pegs %ld, 3 pegs %ld, 4 or more %ld\n", rated[1],
                     rated[2], rated[3], rated[4]);
        std::fprintf(
            stderr,
            "stats: %ld jumps, %ld undos, %ld turns without solutions, %ld games after a play-again, %ld "
            "replays (%ld ended at the dialog, %ld sets played to the end), %ld runs to the program's end\n",
            hints_or_moves, undos, unsolvable_turns, start_screens, replays, replays_done, sets, ended);
        std::fprintf(stderr, "stats: %ld hints and %ld status lines checked\n", hints, status_lines);
        std::fprintf(
            stderr,
            "stats: %ld entered moves checked (%ld with clicks, %ld invalid), %ld \"n\" answers, %ld keys "
            "typed "
            "while the solver thought, %ld replayed pegs red, %ld replays counted to their last set\n",
            typed_moves, clicked_moves, typed_invalid, no_answers, dropped_keys, red_pegs, full_replays);
    }
};
Stats stats;

// ---- The referee ----

class Referee {
   public:
    void drawn() { drawn_ = drawn_now_ = true; }

    // Whether the keys that follow were typed after a pause (at a wait).
    void pace(bool paced) { paced_ = paced; }

    // The player pressed Num Lock: the keypad's digits are off (or on again)
    // until the next game switches them on.
    void numlock_pressed() { numlock_pressed_ = true; }

    // The turn's solver query has just returned: the keys the next poll
    // brings were typed while it thought, and the turn must drop them.
    void solver_asked() {
        solver_asked_ = true;
        query_screens_ = pc::video.screens;
    }

    // Keys the script put into the buffer at this poll.
    void delivered(int keys) {
        if (solver_asked_) {
            solver_asked_ = false;
            must_drop_ = pc::keyboard.count;
            stats.dropped_keys += must_drop_;
        }
        if (keys <= 0) return;
        // Every key read at a wait shows something (an echo, a move, a
        // message, the next screen) before the player, after a pause, types
        // the next one; one that vanishes was taken by something that should
        // not read keys.
        if (unshown_ && paced_) fail("a key read at a wait showed nothing before the next key came");
        for (int i = 0; i < keys; i++) {
            const pc::Keystroke& k =
                pc::keyboard.ring[(pc::keyboard.head + pc::keyboard.count - keys + i) % pc::KEY_BUFFER_SIZE];
            sent_[pushed_++ % pc::KEY_BUFFER_SIZE] = Sent{k.ch, k.scan, paced_};
        }
    }

    // A key the program took from the buffer. A key without a character is
    // read as 0 and then its scan code, which may read as a letter at the
    // same wait or the next.
    void popped(const pc::Keystroke& k) {
        if (n_taken_) fail("a key was read after \"n\" at the dialog");
        // The turn's solver query drops what was typed while it thought,
        // before the turn's screen is drawn.
        if (must_drop_ > 0) {
            must_drop_--;
            if (pc::video.screens != query_screens_)
                fail("a key typed while the solver thought was read by the turn");
        }
        auto reads_as = [&k](char lower) {
            char upper = static_cast<char>(lower - 'a' + 'A');
            return k.ch == lower || k.ch == upper || (k.ch == 0 && (k.scan == lower || k.scan == upper));
        };
        if (solve_active == 1 && reads_as('q')) quit_possible_ = true;
        switch (stage_) {
            case X_PROMPT:
            case Y_PROMPT:
            case DIRECTION_PROMPT: {
                int part = stage_ - X_PROMPT;
                if (entry_.got == part) {
                    entry_.ch[part] = k.ch;
                    entry_.keyed[part] = true;
                    if (part == 0) entry_.cx = digit(k.ch);
                    if (part == 1) entry_.cy = digit(k.ch);
                    entry_.got++;
                }
                break;
            }
            case DIALOG:
                // (A scan code 'n' is read at a poll later.)
                if (k.ch == 'n' || k.ch == 'N') {
                    n_taken_ = true;
                    n_screens_ = pc::video.screens;
                    stats.no_answers++;
                }
                break;
            default: break;
        }
    }

    // The program queried the button and was told `bits` (a press that has
    // answered its wait reads as up). A press the driver state showed for a
    // poll but no query saw (a quick click behind an unread key) is no click.
    NO_COVERAGE void queried(int bits) {
        if (entry_.landing && bits != 1) entry_.let_go = true;
        follow_click(bits);
    }

    // The program has ended (or stopped waiting) with `outcome`: after an
    // "n" at the dialog it must have returned, and nothing else is looked at.
    void finish(script::Outcome outcome) {
        check();
        if (n_taken_ && outcome != script::Outcome::Returned)
            fail("\"n\" at the dialog did not end the program");
    }

    NO_COVERAGE void check() {
        check_ranges();
        Position cur = read_board();
        bool dialog = dialog_shown();
        check_keys_read(dialog);
        if (n_taken_) {
            // The program ends: it may clear the screen, and draws nothing more.
            if (pc::video.screens != n_screens_ && !screen_blank())
                fail("the program drew on after \"n\" at the dialog");
            return;
        }
        bool replay = solve_active == 1;
        if (dialog) new_game_ok_ = true;
        // A landing click's move is made once its wait has seen the release.
        if (entry_.got == 3 && !entry_.done && !(entry_.landing && !entry_.let_go)) check_entered_move(cur);
        if (replay && (pc::mouse_state.buttons & 1) && pc::mouse_state.x < 82 && pc::mouse_state.y < 52)
            quit_possible_ = true;  // the replay's Quit box

        if (replay && !replay_) {
            // Solve is chosen between two polls without a move; the full
            // solve puts the position back before the replay shows it.
            if (cur != prev_) fail("the board changed when Solve was chosen");
            if (Solve != 1) fail("Solve chosen while the position has no solution");
            asked_ = cur;
            std::memcpy(asked_colours_, colours_, sizeof colours_);
            set_ = 0;
            jump_no_ = 0;
            quit_possible_ = false;
            full_solve(cur, solutions_);
            stats.replays++;
        }
        if (cur != prev_) {
            transition(cur, replay);
            prev_ = cur;
            drawn_ = false;
        } else if (!replay && replay_) {
            fail("the replay ended without a new game");
        }
        replay_ = replay;
        check_colours(cur, dialog);
        // The peg that has just jumped in the replay is drawn red once the
        // board is drawn again.
        if (red_hole_ >= 0 && pc::video.screens != red_screens_) {
            if (replay && !dialog && board_shown()) {
                stats.red_pegs++;
                if (head_colour(red_hole_) != RED) fail("the replayed peg is not drawn red where it landed");
            }
            red_hole_ = -1;
        }

        if (drawn_ && !replay && cur != FULL) {
            // The board on the screen is the turn's, or the game's end.
            if (!reported_) {
                reported_ = true;
                count(AT_PEGS + pegs(cur));
                if (!dead(cur) && Solve == 0) stats.unsolvable_turns++;
            }
            if (dialog && !rated_) {
                rated_ = true;
                if (!rating_box_reads(rating_for(pegs(cur)))) fail("the rating does not fit the pegs left");
                count(RATED + pegs(cur));
                stats.rated[pegs(cur) < 4 ? pegs(cur) : 4]++;
            }
            if (ended_alive_ && dialog) fail("the game ended with a jump left and nobody quit");
            ended_alive_ = false;
            if (!dead(cur) && Solve != (solvable(cur) ? 1 : 0)) fail("the turn shows a wrong solver verdict");
            if (!status_checked_ && !dialog && turn_screen()) {
                status_checked_ = true;
                stats.status_lines++;
                bool yes = solvable(cur);
                if (!status_line_reads(yes ? "Still more solutions..." : "No possible solutions left!",
                                       yes ? GREEN : RED))
                    fail("the status line is not the verdict in its colour");
            }
        }
        if (replay && dialog && !replay_done_) {
            replay_done_ = true;
            stats.replays_done++;
            // Any key or click at "Next solution set." goes on to the next
            // set, so the replay ends there only after the last of the sets
            // the solver stores, counted here from the solutions found here;
            // anywhere else only by a quit.
            if (next_set_) {
                if (jump_no_ != solutions_.len) fail("a replayed set ended before its last jump");
                if (set_ + 1 != solutions_.n) fail("the replay ended before it showed every stored set");
                stats.full_replays++;
            } else if (!quit_possible_) {
                fail("the replay ended before its last set without a quit");
            }
        }
        if (pc::video.screens != entry_screens_) {
            entry_ = Entry{};  // a new screen: a new turn's entry, if any
            entry_screens_ = pc::video.screens;
        }
        // Read again only when something was drawn since.
        if (pc::video.drawings != drawings_) {
            drawings_ = pc::video.drawings;
            next_set_ = replay && !dialog && next_set_shown();
            first_prompt_ = !dialog && !replay && turn_screen() && at_first_prompt();
            stage_ = dialog ? DIALOG : replay ? (next_set_ ? NEXT_SET : REPLAY_WAIT) : turn_stage();
            // A move whose direction came some other way (a hint).
            if (stage_ == DIRECTION_PROMPT && entry_.got == 2 && invalid_move_shown()) entry_.done = true;
        }
        follow_clicks(cur);
        before_ = cur;
        last_screens_ = pc::video.screens;
        drawn_now_ = false;
    }

    int games() const { return games_; }

   private:
    NO_COVERAGE void check_ranges() {
        for (int x = 0; x < 9; x++)
            for (int y = 0; y < 5; y++) {
                char c = board[x][y];
                // A typed cell off the triangle may be marked; drawing ignores it.
                if (active[x][y] != 0 && active[x][y] != 1) fail("a mark that is not 0 or 1");
                if (!on_triangle(x, y)) {
                    if (c != CELL_NONE) fail("a cell off the triangle is not ' '");
                } else if (c != CELL_PEG && c != CELL_EMPTY) {
                    fail("a hole that is neither 'x' nor 'o'");
                }
            }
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

    // The keys the game took since the last poll. A typed character after a
    // pause must be answered on the screen, except by the dialog, which
    // ignores the keys it does not know.
    void check_keys_read(bool dialog) {
        long taken = pushed_ - pc::keyboard.count;
        for (; taken_ < taken; taken_++) {
            const Sent& k = sent_[taken_ % pc::KEY_BUFFER_SIZE];
            if (k.paced && k.ch > ' ' && k.ch < 0x7F && !dialog) unshown_ = true;
        }
        if (drawn_now_) unshown_ = false;
    }

    struct Sent {
        uint8_t ch, scan;
        bool paced;
    };

    // Where the keys the program takes now go, by what the screen showed
    // at the last poll.
    enum Stage { ELSEWHERE, X_PROMPT, Y_PROMPT, DIRECTION_PROMPT, DIALOG, REPLAY_WAIT, NEXT_SET };

    NO_COVERAGE Stage turn_stage() const {
        if (!turn_screen()) return ELSEWHERE;
        if (first_prompt_) return X_PROMPT;
        if (direction_prompt_shown()) return DIRECTION_PROMPT;
        return y_prompt_shown() ? Y_PROMPT : ELSEWHERE;
    }

    static int digit(uint8_t c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

    // The direction a typed key names: the keypad's six, none for the other
    // digits, and up-right for any other character, which reads as 0.
    static int typed_direction(uint8_t c) {
        static constexpr int8_t by_digit[10] = {-1, 3, -1, 2, 4, -1, 1, 5, -1, 0};
        return c >= '0' && c <= '9' ? by_digit[c - '0'] : 0;
    }

    // The jump a typed entry names on position p, when the rules allow it.
    NO_COVERAGE static const Jump* named_jump(Position p, int x, int y, int dir) {
        if (dir < 0 || x > 8 || y > 4) return nullptr;
        int from = hole_index(x, y), over = hole_index(x + land_dx[dir] / 2, y + land_dy[dir] / 2),
            to = hole_index(x + land_dx[dir], y + land_dy[dir]);
        if (from < 0 || over < 0 || to < 0) return nullptr;
        for (int i = 0; i < jumps.n; i++) {
            const Jump& j = jumps.j[i];
            if (j.from == Position(1u << from) && j.over == Position(1u << over) &&
                j.to == Position(1u << to))
                return can_jump(p, j) ? &j : nullptr;
        }
        return nullptr;
    }

    bool at_x_prompt() const { return stage_ == X_PROMPT && entry_.got == 0; }
    bool at_direction_prompt() const { return stage_ == DIRECTION_PROMPT && entry_.got == 2; }

    // At every poll: a prompt's clicks are followed only while it waits for
    // its part of the move (queried() takes them).
    NO_COVERAGE void follow_clicks(Position cur) {
        bool at_x = at_x_prompt(), at_d = at_direction_prompt();
        if (!at_x && !at_d) entry_.up_seen = false;
        if (at_d && cur != before_) entry_.done = true;  // a hint: no direction was entered
    }

    // A click at a prompt, as the program's queries of the button see it: the
    // left button alone reported after a query at that prompt reported it not
    // so (the direction prompt's wait for the release of the peg's click
    // reports that press first). On the peg at the first prompt it gives the
    // column and the row, on the landing hole at the direction prompt the
    // direction, both by the click ladders of the rules (thresholds over the
    // pixel position where the press was reported).
    NO_COVERAGE void follow_click(int bits) {
        bool at_x = at_x_prompt(), at_d = at_direction_prompt();
        if (!at_x && !at_d) return;
        if (bits != 1) {
            entry_.up_seen = true;
            return;
        }
        if (!entry_.up_seen) return;
        const pc::Mouse& m = pc::mouse_state;
        if (at_x) {
            if (in_command_box(m.x, m.y)) entry_.clicked_command = true;
            entry_.cx = click_column(m.x, PEG_COLUMNS);
            entry_.cy = click_row(m.y);
            entry_.got = 2;
        } else {
            // The direction from the peg's digits to the landing hole's.
            int dx = click_column(m.x, LANDING_COLUMNS) - entry_.cx, dy = click_row(m.y) - entry_.cy;
            entry_.dir = -1;
            for (int d = 0; d < 6; d++)
                if (dx == land_dx[d] && dy == land_dy[d]) entry_.dir = d;
            entry_.landing = true;
            entry_.got = 3;
        }
    }

    // The click ladders: a column is the first threshold the position lies
    // beyond, from the right; the rows likewise, from the bottom.
    static constexpr int PEG_COLUMNS[8] = {520, 465, 410, 351, 289, 233, 170, 115};
    static constexpr int LANDING_COLUMNS[8] = {524, 465, 410, 351, 289, 233, 170, 105};
    static int click_column(int x, const int (&beyond)[8]) {
        for (int i = 0; i < 8; i++)
            if (x > beyond[i]) return 8 - i;
        return 0;
    }
    static int click_row(int y) {
        constexpr int beyond[4] = {400, 300, 200, 100};
        for (int i = 0; i < 4; i++)
            if (y > beyond[i]) return 4 - i;
        return 0;
    }
    // Where a click at the first prompt may be a command instead (in any mode).
    static bool in_command_box(int x, int y) {
        bool row = 22 < y && y < 54;
        return row &&
               ((0 < x && x < 105) || (113 < x && x < 198) || (205 < x && x < 288) || (348 < x && x < 440));
    }

    // The turn's move was entered, by keys or clicks: the board must now show
    // exactly the jump it names, or be unchanged under "Invalid move!".
    // Entries holding a command (or a key without a character) are left alone.
    NO_COVERAGE void check_entered_move(Position cur) {
        entry_.done = true;
        if (entry_.clicked_command) return;
        bool solvable_now = solvable(before_);
        for (int part = 0; part < 3; part++) {
            if (!entry_.keyed[part]) continue;
            uint8_t c = entry_.ch[part];
            bool command = c == 'q' || c == 'Q' || (part == 0 && (c == 'u' || c == 'U')) ||
                           (solvable_now && (c == 's' || c == 'S' || c == 'h' || c == 'H'));
            if (c < ' ' || c > '~' || command) return;
        }
        // A landing click counts from the peg's characters; typed letters are left alone.
        bool peg_digits = (!entry_.keyed[0] || std::isdigit(entry_.ch[0])) &&
                          (!entry_.keyed[1] || std::isdigit(entry_.ch[1]));
        if (entry_.landing && !peg_digits) return;
        if (entry_.keyed[2]) entry_.dir = typed_direction(entry_.ch[2]);
        const Jump* j = named_jump(before_, entry_.cx, entry_.cy, entry_.dir);
        if (!entry_.keyed[0] || entry_.landing) stats.clicked_moves++;
        stats.typed_moves++;
        if (j) {
            if (cur != (before_ ^ j->from ^ j->over ^ j->to))
                fail("an entered move did not make the jump it names");
            return;
        }
        stats.typed_invalid++;
        if (cur != before_) fail("an entered move the rules refuse changed the board");
        if (!invalid_move_shown()) fail("an entered move the rules refuse did not show \"Invalid move!\"");
    }

    NO_COVERAGE static Position read_board() {
        Position p = board_position();
        if (p == 0) fail("no peg left");
        return p;
    }

    NO_COVERAGE void home_colours() {
        std::memcpy(colours_, home_colour, sizeof colours_);
        colours_known_ = true;
    }

    // Every peg in play has the colour it got when the turns began and took
    // with it from jump to jump, and the screen shows it so at the peg's
    // head, or red where the peg is marked.
    // A peg marked since the screen was last cleared may still show red: a
    // mark is cleared some polls before the peg is drawn again.
    NO_COVERAGE void check_colours(Position cur, bool dialog) {
        if (pc::video.screens != screens_) {
            screens_ = pc::video.screens;
            marked_ = 0;
        }
        for (int i = 0; i < 15; i++)
            if (active[holes[i].x][holes[i].y] == 1) marked_ |= Position(1u << i);
        Position red_ok = marked_;
        if (!colours_known_ || cur == FULL) return;
        bool on_screen = drawn_ && !dialog && board_shown();
        for (int i = 0; i < 15; i++) {
            if (!((cur >> i) & 1)) continue;
            const hole& h = holes[i];
            if (color[h.x][h.y] != colours_[i]) fail("a peg does not have the colour it came with");
            if (!on_screen) continue;
            int shown = head_colour(i);
            if (shown != colours_[i] && !(((red_ok >> i) & 1) && shown == RED))
                fail("a peg is drawn in a colour that is not its own");
        }
    }

    NO_COVERAGE void transition(Position cur, bool replay) {
        reported_ = rated_ = status_checked_ = false;
        if (cur == FULL) {
            // The starting-hole screen of a new game shows the full board.
            if (!new_game_ok_) fail("the board filled up in the middle of a game");
            new_game_ok_ = false;
            // Every game switches Num Lock on before the player chooses a hole.
            if (!(pc::keyboard.flags & pc::FLAG_NUM_LOCK)) fail("a new game began with Num Lock off");
            numlock_pressed_ = false;
            stats.start_screens++;
            count(TRANSITION + START_SCREEN);
        } else if (prev_ == FULL) {
            if (replay) fail("a starting hole chosen during the replay");
            if (pegs(cur) != 14) fail("a new game does not start with one empty hole");
            if (!numlock_pressed_ && !(pc::keyboard.flags & pc::FLAG_NUM_LOCK))
                fail("a game began with Num Lock off");
            new_game_ok_ = false;
            home_colours();
            undo_ = cur;  // the turn loop's first snapshot
            replay_done_ = false;
            count(GAME_NO + (games_ < 15 ? games_ : 15));
            count(TRANSITION + NEW_GAME);
            games_++;
            stats.games++;
        } else if (const Jump* j = legal_jump(prev_, cur)) {
            // The peg keeps its colour where it lands.
            colours_[std::countr_zero(j->to)] = colours_[std::countr_zero(j->from)];
            stats.hints_or_moves++;
            count(TRANSITION + (replay ? REPLAY_JUMP : JUMP));
            if (replay) {
                // The sets are replayed in the order the solver stores them.
                if (set_ >= solutions_.n || jump_no_ >= solutions_.len)
                    fail("the replay played more jumps than the stored solutions hold");
                const Jump& want = solutions_.set[set_][jump_no_++];
                if (want.from != j->from || want.over != j->over || want.to != j->to)
                    fail("a replayed jump is not the next of the solver's solutions in order");
                red_hole_ = std::countr_zero(j->to);
                red_screens_ = last_screens_;
            }
            if (!replay) {
                undo_ = prev_;
                // Unless the player stops it, a game goes on while a jump is left.
                ended_alive_ = !dead(cur);
            }
        } else if (!replay && cur == undo_) {
            // Only the first prompt of a turn takes 'u' or the Undo button.
            if (!first_prompt_) fail("an undo at a prompt other than the turn's first");
            home_colours();  // the turn loop starts again
            stats.undos++;   // one move back; a second undo in a row changes nothing
            count(TRANSITION + UNDO);
        } else if (replay && cur == asked_) {
            if (pegs(prev_) != 1) fail("a replayed set ended with more than one peg");
            if (set_ + 1 >= solutions_.n) fail("the replay showed more sets than the solver stores");
            jump_no_ = 0;
            std::memcpy(colours_, asked_colours_, sizeof colours_);
            set_++;
            stats.sets++;
            count(TRANSITION + RESTART);
            count(REPLAY_SET + (stats.sets < 15 ? int(stats.sets) : 15));
        } else {
            fail(
                "the board changed by something other than one legal jump, an undo, the replay's restart or "
                "a "
                "new game");
        }
    }

    Sent sent_[pc::KEY_BUFFER_SIZE] = {};  // the keys in the buffer, by the order they came in
    long pushed_ = 0, taken_ = 0;
    bool paced_ = true, unshown_ = false, drawn_now_ = false;

    Position prev_ = FULL;  // what the program starts with
    Position undo_ = FULL, asked_ = FULL;
    int16_t colours_[15] = {}, asked_colours_[15] = {};  // the pegs' colours, hole by hole
    bool colours_known_ = false, status_checked_ = false, first_prompt_ = false, next_set_ = false,
         numlock_pressed_ = false;
    long set_ = 0;         // the replayed set on the screen
    Position marked_ = 0;  // the pegs marked since the screen was cleared
    long screens_ = -1;
    long drawings_ = -1;
    bool replay_ = false, new_game_ok_ = true, drawn_ = false, reported_ = false, rated_ = false,
         ended_alive_ = false, replay_done_ = false;
    int games_ = 0;

    Stage stage_ = ELSEWHERE;
    Position before_ = FULL;  // the board at the last poll
    uint32_t last_screens_ = 0;
    // The move of the turn on the screen: its column, row and direction as
    // typed at the three prompts or clicked.
    struct Entry {
        int got = 0;  // parts known, in order
        uint8_t ch[3] = {};
        bool keyed[3] = {};
        int cx = 0, cy = 0, dir = -1;  // the peg's cell and the direction, as numbers
        bool landing = false, clicked_command = false, done = false;
        bool up_seen = false;  // a query at this prompt reported no click
        bool let_go = false;   // a query after the landing click reported it no longer down
    } entry_;
    uint32_t entry_screens_ = ~0u;
    bool n_taken_ = false;
    uint32_t n_screens_ = 0;
    // Keys in the buffer that were typed while the solver thought.
    int must_drop_ = 0;
    bool solver_asked_ = false;
    uint32_t query_screens_ = 0;
    // The replay: the solutions the solver stores, the jump of the set on
    // the screen, the hole whose peg must show red, whether a quit came.
    Solutions solutions_;
    int jump_no_ = 0, red_hole_ = -1;
    uint32_t red_screens_ = 0;
    bool quit_possible_ = false;
};

// The script backend with the referee at every poll and delay.
class RefereedHost : public script::ScriptHost {
   public:
    explicit RefereedHost(Referee& r) : r_(r) {}
    void present() override {
        if (pc::video.changed) r_.drawn();
        ScriptHost::present();
    }
    void pump(int wait_ms, host::Pump why) override {
        if (pc::video.changed) r_.drawn();
        r_.check();
        int keys = pc::keyboard.count;
        ScriptHost::pump(wait_ms, why);
        r_.delivered(pc::keyboard.count - keys);
    }

   private:
    Referee& r_;
};

struct target {
    int x, y;
};
// A point in the middle of a button's click area, and of a dialog cell
// between two of its columns (offsets from midx).
constexpr target middle(const button_box& b, int right) {
    return {(b.left + right) / 2, (b.top + b.bottom) / 2};
}
constexpr target middle(const button_box& b) { return middle(b, b.right); }
constexpr target dialog_cell(int from, int to) {
    return {SCREEN_MID_X + (from + to) / 2, SCREEN_MID_Y + (PLAY_AGAIN.top + PLAY_AGAIN.bottom) / 2};
}
// The command buttons of both board modes and the replay, and the dialog's
// answer cells, from the game's own layout.
constexpr const button_table& B = COMMAND_BUTTONS;
constexpr target targets[8] = {
    middle(B.solve),
    middle(B.hint),
    middle(B.quit),
    middle(B.unsolvable_quit),
    middle(B.undo, UNDO_HIT_RIGHT),
    dialog_cell(PLAY_AGAIN.separators[0], PLAY_AGAIN.separators[1]),
    dialog_cell(PLAY_AGAIN.separators[1], PLAY_AGAIN.right),
    middle(B.replay_quit),
};

void build_script(script::ScriptHost& h, Referee& r, const uint8_t* data, size_t size) {
    size_t i = 0;
    bool pauses = true;
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        uint8_t b = next();
        if (b == 0x98) {
            pauses = !pauses;
            continue;
        }
        if (b == 0x97) {
            h.wait(4u * next());
            continue;
        }
        if (pauses) h.wait(PAUSE_MS);
        h.call([&r, paced = pauses] { r.pace(paced); });
        if (b == 0x00)
            h.extended(next());
        else if (b >= 0x80 && b <= 0x8A)
            h.keypad(b == 0x8A ? '.' : static_cast<char>('0' + (b - 0x80)));
        else if (b == 0x90 || b == 0x91) {
            int x = next() * pc::SCREEN_W / 256, y = next() * pc::SCREEN_H / 256;
            if (b == 0x90)
                h.click(x, y);
            else
                h.move_to(x, y);
        } else if (b == 0x92)
            h.press();
        else if (b == 0x93)
            h.release();
        else if (b == 0x94)
            h.press(next() & 7);
        else if (b == 0x95) {
            const hole& c = holes[next() % 15];
            const screen_point p = hole_centre(c.x, c.y, SCREEN_MID_X);
            h.click(p.x, p.y);
        } else if (b == 0x96) {
            const target& t = targets[next() % 8];
            h.click(t.x, t.y);
        } else if (b == 0x99) {
            h.call([&r] {
                pc::keyboard.flags ^= pc::FLAG_NUM_LOCK;
                r.numlock_pressed();
            });
        } else {
            h.key(static_cast<char>(b));
        }
    }
}

// Every Hint, as move entry asks for it: the entry it leaves must be the
// jump the referee's own search plays first from the position (the build
// links move entry's calls of hint() to this wrapper).
extern "C" void __real__Z4hintv();
extern "C" NO_COVERAGE void __wrap__Z4hintv() {
    Position p = board_position();
    const char before[3] = {fx, fy, d};
    __real__Z4hintv();
    if (!solvable(p)) {
        if (fx != before[0] || fy != before[1] || d != before[2]) fail("a hint where the solver finds none");
        return;
    }
    Move m = hint_for(p);
    stats.hints++;
    if (fx != '0' + m.x || fy != '0' + m.y || d != '0' + m.d)
        fail("the hint is not the first jump of the solver's solution");
}

// The turn's solver query, as the turn loop asks it before every turn: the
// referee learns when it has thought (the build links the turn loop's calls
// of solve2() to this wrapper).
Referee* playing = nullptr;
extern "C" int16_t __real__Z6solve2v();
extern "C" pc::Keystroke __real__ZN2pc7key_popEv();
extern "C" int16_t __wrap__Z6solve2v() {
    int16_t solvable = __real__Z6solve2v();
    if (playing) playing->solver_asked();
    return solvable;
}

// Every key the program takes from the keyboard buffer (getch's calls of
// pc::key_pop() reach the referee through this wrapper), at the moment it
// is taken, wherever it had waited before.
extern "C" pc::Keystroke __wrap__ZN2pc7key_popEv() {
    pc::Keystroke k = __real__ZN2pc7key_popEv();
    if (playing) playing->popped(k);
    return k;
}

// Every query of the button, with the bits it reported (the build links the
// mouse wrapper's calls of buttons::query() to this wrapper).
extern "C" int __real__ZN7buttons5queryEv();
extern "C" int __wrap__ZN7buttons5queryEv() {
    int bits = __real__ZN7buttons5queryEv();
    if (playing) playing->queried(bits);
    return bits;
}

// The globals as a freshly started program has them.
void fresh_program() {
    reset();
    std::memset(board, CELL_NONE, sizeof board);
    for (const hole& c : holes) board[c.x][c.y] = CELL_PEG;
    Solve = 0;
    mice = 0;
    mouseact = 0;
}

// Colour numbers stay 0..15; one look at the whole screen per input.
NO_COVERAGE void check_screen() {
    uint8_t all = 0;
    for (const auto& row : pc::video.pixels)
        for (uint8_t p : row) all |= p;
    if (all > 15) fail("a pixel outside the 16 colours");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MAX_INPUT) return -1;  // not added to the corpus
    Referee referee;
    playing = &referee;
    RefereedHost h(referee);
    build_script(h, referee, data, size);
    fresh_program();
    script::Outcome outcome = script::run(h, zarnel_main);
    referee.finish(outcome);
    playing = nullptr;
    check_screen();
    stats.inputs++;
    if (outcome == script::Outcome::Returned) stats.ended++;
    return 0;
}
