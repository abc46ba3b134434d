// The solver's start snapshot, the board turned half a turn, and turning results back.
#include "solver/snapshot.h"

#include <cstring>

#include "state/game_state.h"

namespace {

// The fifteen triangle cells as indices x * 5 + y into a grid, in the
// fifteen-cell order, and the same cells turned half a turn. The searches call
// these copies several times per question, so they are plain byte moves.
struct triangle_indices {
    uint8_t cell[15], turned[15];
};

constexpr triangle_indices make_indices() {
    // The fifteen-cell order: row by row from the apex, left to right.
    triangle_indices t{};
    int i = 0;
    for (int y = 0; y < BOARD_H; ++y)
        for (int x = 4 - y; x <= 4 + y; x += 2, ++i) {
            t.cell[i] = static_cast<uint8_t>(x * BOARD_H + y);
            t.turned[i] = static_cast<uint8_t>((8 - x) * BOARD_H + (4 - y));
        }
    return t;
}

constexpr triangle_indices indices = make_indices();

}  // namespace

void initboard2() {
    const char* from = reinterpret_cast<const char*>(board);
    char* to = reinterpret_cast<char*>(board2);
    std::memset(board2, CELL_NONE, sizeof board2);
    for (uint8_t i : indices.cell) to[i] = from[i];
}

void setupboard() {
    const char* from = reinterpret_cast<const char*>(board2);
    char* to = reinterpret_cast<char*>(board);
    std::memset(board, CELL_NONE, sizeof board);
    for (uint8_t i : indices.cell) to[i] = from[i];
}

// Always reads board2, so a second call gives the same rotated board.
void makeboardbackward() {
    const char* from = reinterpret_cast<const char*>(board2);
    char* to = reinterpret_cast<char*>(board);
    std::memset(board, CELL_NONE, sizeof board);
    for (int i = 0; i < 15; ++i) to[indices.turned[i]] = from[indices.cell[i]];
}

// Only digits that can name a column, a row or a direction are turned; any
// other character (such as '8' for "no direction") is left alone.
void fixvar() {
    if (fx >= '0' && fx <= '8') fx = static_cast<char>('8' - (fx - '0'));
    if (fy >= '0' && fy <= '4') fy = static_cast<char>('4' - (fy - '0'));
    if (d >= '0' && d <= '5') d = static_cast<char>('0' + (d - '0' + 3) % 6);
}

void fixregular() {
    move_struct& m = movetble2[current_move][current_set];
    m.fromx = static_cast<int8_t>(8 - m.fromx);
    m.fromy = static_cast<int8_t>(4 - m.fromy);
    m.jx = static_cast<int8_t>(8 - m.jx);
    m.jy = static_cast<int8_t>(4 - m.jy);
    m.tox = static_cast<int8_t>(8 - m.tox);
    m.toy = static_cast<int8_t>(4 - m.toy);
}

void gotoeachmove() {
    int16_t temp = tally;
    int16_t temp2 = current_set;
    for (current_set = 0; current_set < temp2; ++current_set)
        for (current_move = 0; current_move < tally; ++current_move) fixregular();
    tally = temp;
    current_set = temp2;
}
