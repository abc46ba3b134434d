// The board as a peg pattern, and the jump tables per layout and scan order.
#include "solver/jump_tables.h"

namespace {

bool hole_code(char c) { return c == CELL_PEG || c == CELL_EMPTY; }

// The cells of a layout in the fifteen-cell order, and the thirty others.
struct layout_cells {
    cell_xy hole[15];
    cell_xy other[BOARD_W * BOARD_H - 15];
};

layout_cells make_layout(board_layout layout) {
    layout_cells c{};
    bool is_hole[BOARD_W][BOARD_H] = {};
    for (int i = 0; i < 15; ++i) {
        cell_xy h = triangle_cells[i];
        if (layout == LAYOUT_ROTATED) h = cell_xy{static_cast<int8_t>(8 - h.x), static_cast<int8_t>(4 - h.y)};
        c.hole[i] = h;
        is_hole[h.x][h.y] = true;
    }
    int n = 0;
    for (int8_t x = 0; x < BOARD_W; ++x)
        for (int8_t y = 0; y < BOARD_H; ++y)
            if (!is_hole[x][y]) c.other[n++] = cell_xy{x, y};
    return c;
}

const layout_cells& cells_of(board_layout layout) {
    static const layout_cells cells[2] = {make_layout(LAYOUT_TRIANGLE), make_layout(LAYOUT_ROTATED)};
    return cells[layout];
}

// The cell at position p (0..44) of a scan, and the position of a cell.
cell_xy scan_cell(scan_order order, int p) {
    if (order == SCAN_ROWS)
        return cell_xy{static_cast<int8_t>(p % BOARD_W), static_cast<int8_t>(p / BOARD_W)};
    return cell_xy{static_cast<int8_t>(p / BOARD_H), static_cast<int8_t>(p % BOARD_H)};
}

int scan_position(scan_order order, int x, int y) {
    return order == SCAN_ROWS ? y * BOARD_W + x : x * BOARD_H + y;
}

void build(jump_table& t, board_layout layout, scan_order order) {
    t.order = order;
    constexpr uint16_t OFF_LAYOUT = 0;
    uint16_t cell_bit[BOARD_W][BOARD_H] = {};
    const layout_cells& cells = cells_of(layout);
    for (int i = 0; i < 15; ++i) cell_bit[cells.hole[i].x][cells.hole[i].y] = static_cast<uint16_t>(1u << i);

    // Number the jumps in the order the scan tries them; the jumped and the
    // landing cell must be holes too, since no other cell holds a peg or an
    // empty hole in this layout.
    int position[64] = {}, direction[64] = {};
    uint16_t from_bit[64] = {}, over_bit[64] = {}, to_bit[64] = {};
    int k = 0;
    for (int p = 0; p < BOARD_W * BOARD_H; ++p) {
        cell_xy c = scan_cell(order, p);
        if (cell_bit[c.x][c.y] == OFF_LAYOUT) continue;
        for (int d = 0; d < 6; ++d) {
            int tx = c.x + land_dx[d], ty = c.y + land_dy[d];
            if (tx < 0 || tx >= BOARD_W || ty < 0 || ty >= BOARD_H) continue;
            int jx = c.x + over_dx[d], jy = c.y + over_dy[d];
            if (cell_bit[jx][jy] == OFF_LAYOUT || cell_bit[tx][ty] == OFF_LAYOUT) continue;
            t.entry[k] = move_struct{c.x,
                                     c.y,
                                     static_cast<int8_t>(tx),
                                     static_cast<int8_t>(ty),
                                     static_cast<int8_t>(jx),
                                     static_cast<int8_t>(jy),
                                     static_cast<int8_t>(d + 1)};
            from_bit[k] = cell_bit[c.x][c.y];
            over_bit[k] = cell_bit[jx][jy];
            to_bit[k] = cell_bit[tx][ty];
            t.cells[k] = jump_cells{c.x,
                                    c.y,
                                    static_cast<int8_t>(jx),
                                    static_cast<int8_t>(jy),
                                    static_cast<int8_t>(tx),
                                    static_cast<int8_t>(ty),
                                    d == 5,
                                    static_cast<uint16_t>(from_bit[k] | over_bit[k] | to_bit[k])};
            position[k] = p;
            direction[k] = d;
            ++k;
        }
    }
    t.jumps = k;

    // A resume point (x, y, s) lets the scan try every cell from (x, y) on,
    // each from direction s: the direction is kept from cell to cell.
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y)
            for (int s = 0; s < 7; ++s) {
                uint64_t m = 0;
                for (int j = 0; j < k; ++j)
                    if (position[j] >= scan_position(order, x, y) && direction[j] >= s) m |= uint64_t{1} << j;
                t.resume[x][y][s] = m;
            }
    for (int j = 0; j < k; ++j) t.ahead[j] = t.resume[t.entry[j].fromx][t.entry[j].fromy][t.entry[j].dir];
    for (unsigned b = 0; b < 256; ++b) {
        t.from_lo[b] = t.over_lo[b] = t.to_lo[b] = 0;
        if (b < 128) t.from_hi[b] = t.over_hi[b] = t.to_hi[b] = 0;
        for (int j = 0; j < k; ++j) {
            uint64_t bit = uint64_t{1} << j;
            if (b & from_bit[j]) t.from_lo[b] |= bit;
            if (b & over_bit[j]) t.over_lo[b] |= bit;
            if (b & to_bit[j]) t.to_lo[b] |= bit;
            if (b < 128 && (b << 8 & from_bit[j])) t.from_hi[b] |= bit;
            if (b < 128 && (b << 8 & over_bit[j])) t.over_hi[b] |= bit;
            if (b < 128 && (b << 8 & to_bit[j])) t.to_hi[b] |= bit;
        }
    }
}

}  // namespace

board_view read_board_view() {
    // (0, 0) is a hole of the rotated board only, (4, 0) of both.
    board_layout layout = hole_code(board[0][0])   ? LAYOUT_ROTATED
                          : hole_code(board[4][0]) ? LAYOUT_TRIANGLE
                                                   : LAYOUT_OTHER;
    if (layout == LAYOUT_OTHER) return board_view{LAYOUT_OTHER, 0};
    const layout_cells& cells = cells_of(layout);
    uint16_t pegs = 0;
    for (int i = 0; i < 15; ++i) {
        char c = board[cells.hole[i].x][cells.hole[i].y];
        if (c == CELL_PEG)
            pegs = static_cast<uint16_t>(pegs | 1u << i);
        else if (c != CELL_EMPTY)
            return board_view{LAYOUT_OTHER, 0};
    }
    for (const cell_xy& c : cells.other)
        if (hole_code(board[c.x][c.y])) return board_view{LAYOUT_OTHER, 0};
    return board_view{layout, pegs};
}

const jump_table& jumps_for(board_layout layout, scan_order order) {
    static jump_table tables[2][2];
    static bool built[2][2];
    jump_table& t = tables[layout][order];
    if (!built[layout][order]) {
        build(t, layout, order);
        built[layout][order] = true;
    }
    return t;
}

// Resume points outside the grid, as the grid scan treats them: a column past
// the last (row order) or a row past the last (column order) goes on at the
// start of the next line; a line past the last, or a direction of 6 or more,
// leaves nothing to try. Negative values, which no search writes, count as 0.
uint64_t resume_jumps_outside(const jump_table& t, int x, int y, int s) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (s < 0) s = 0;
    if (s > 6) return 0;
    if (t.order == SCAN_ROWS) {
        if (y >= BOARD_H) return 0;
        if (x >= BOARD_W) return y + 1 < BOARD_H ? t.resume[0][y + 1][s] : 0;
    } else {
        if (x >= BOARD_W) return 0;
        if (y >= BOARD_H) return x + 1 < BOARD_W ? t.resume[x + 1][0][s] : 0;
    }
    return t.resume[x][y][s];
}
