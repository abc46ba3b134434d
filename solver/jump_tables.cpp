// The board as a peg pattern, and the jump tables per layout and scan order.
#include "solver/jump_tables.h"

#include <bit>
#include <cstring>

namespace {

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
    constexpr uint16_t NOT_A_HOLE = 0;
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
        if (cell_bit[c.x][c.y] == NOT_A_HOLE) continue;
        for (int d = 0; d < 6; ++d) {
            int tx = c.x + land_dx[d], ty = c.y + land_dy[d];
            if (tx < 0 || tx >= BOARD_W || ty < 0 || ty >= BOARD_H) continue;
            int jx = c.x + over_dx[d], jy = c.y + over_dy[d];
            if (cell_bit[jx][jy] == NOT_A_HOLE || cell_bit[tx][ty] == NOT_A_HOLE) continue;
            from_bit[k] = cell_bit[c.x][c.y];
            over_bit[k] = cell_bit[jx][jy];
            to_bit[k] = cell_bit[tx][ty];
            jump_info& info = t.jump[k];
            info.entry = move_struct{c.x,
                                     c.y,
                                     static_cast<int8_t>(tx),
                                     static_cast<int8_t>(ty),
                                     static_cast<int8_t>(jx),
                                     static_cast<int8_t>(jy),
                                     static_cast<int8_t>(d + 1)};
            info.from = static_cast<uint8_t>(c.x * BOARD_H + c.y);
            info.over = static_cast<uint8_t>(jx * BOARD_H + jy);
            info.to = static_cast<uint8_t>(tx * BOARD_H + ty);
            info.flip = static_cast<uint16_t>(from_bit[k] | over_bit[k] | to_bit[k]);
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
    for (int j = 0; j < k; ++j) {
        const move_struct& e = t.jump[j].entry;
        t.jump[j].ahead = t.resume[e.fromx][e.fromy][e.dir];
    }
    for (unsigned b = 0; b < 256; ++b) {
        t.low[b] = byte_jumps{0, 0, 0};
        if (b < 128) t.high[b] = byte_jumps{0, 0, 0};
        for (int j = 0; j < k; ++j) {
            uint64_t bit = uint64_t{1} << j;
            if (b & from_bit[j]) t.low[b].from |= bit;
            if (b & over_bit[j]) t.low[b].over |= bit;
            if (b & to_bit[j]) t.low[b].to |= bit;
            if (b < 128 && (b << 8 & from_bit[j])) t.high[b].from |= bit;
            if (b < 128 && (b << 8 & over_bit[j])) t.high[b].over |= bit;
            if (b < 128 && (b << 8 & to_bit[j])) t.high[b].to |= bit;
        }
    }
}

// Bit j set when byte j of w is c: a byte of w ^ c...c is zero exactly when
// adding 0x7f to its low seven bits leaves its top bit clear, and the top bits
// are then gathered into one byte by a multiplication.
unsigned bytes_equal(uint64_t w, char c) {
    constexpr uint64_t low7 = 0x7f7f7f7f7f7f7f7fu, top = 0x8080808080808080u;
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);  // byte 0 lowest
    uint64_t v = w ^ (0x0101010101010101u * static_cast<unsigned char>(c));
    uint64_t zero = ~(((v & low7) + low7) | v) & top;
    return static_cast<unsigned>(((zero >> 7) * 0x0102040810204080u) >> 56);
}

// For each layout: which of the 45 cells (bit x * 5 + y) are its holes, and
// the pattern bits of the holes among the eight cells of each byte of that.
struct layout_bits {
    uint64_t holes;
    uint16_t pattern[6][256];
};

layout_bits make_bits(board_layout layout) {
    layout_bits b{};
    const layout_cells& cells = cells_of(layout);
    int bit_of_cell[BOARD_W * BOARD_H];
    for (int& i : bit_of_cell) i = -1;
    for (int i = 0; i < 15; ++i) {
        int cell = cells.hole[i].x * BOARD_H + cells.hole[i].y;
        b.holes |= uint64_t{1} << cell;
        bit_of_cell[cell] = i;
    }
    for (int byte = 0; byte < 6; ++byte)
        for (unsigned v = 0; v < 256; ++v)
            for (int j = 0; j < 8; ++j) {
                int cell = byte * 8 + j;
                if ((v >> j & 1) && cell < BOARD_W * BOARD_H && bit_of_cell[cell] >= 0)
                    b.pattern[byte][v] = static_cast<uint16_t>(b.pattern[byte][v] | 1u << bit_of_cell[cell]);
            }
    return b;
}

}  // namespace

// The 45 cells are read eight at a time, without a branch per cell: which
// cells hold a peg or an empty hole is what the searches cannot predict.
board_view read_board_view() {
    static const layout_bits bits[2] = {make_bits(LAYOUT_TRIANGLE), make_bits(LAYOUT_ROTATED)};
    const char* grid = reinterpret_cast<const char*>(board);
    uint64_t pegs = 0, holes = 0;
    auto eight = [&](int at, int shift, int drop) {
        uint64_t word;
        std::memcpy(&word, grid + at, 8);
        uint64_t x = bytes_equal(word, CELL_PEG) >> drop, o = bytes_equal(word, CELL_EMPTY) >> drop;
        pegs |= x << shift;
        holes |= (x | o) << shift;
    };
    eight(0, 0, 0);
    eight(8, 8, 0);
    eight(16, 16, 0);
    eight(24, 24, 0);
    eight(32, 32, 0);
    eight(BOARD_W * BOARD_H - 8, 40, 3);  // cells 37..44, of which 37..39 were read already
    int layout = holes == bits[0].holes ? 0 : holes == bits[1].holes ? 1 : -1;
    if (layout < 0) return board_view{LAYOUT_OTHER, 0};
    const layout_bits& b = bits[layout];
    unsigned p = 0;
    for (int byte = 0; byte < 6; ++byte) p |= b.pattern[byte][pegs >> (byte * 8) & 0xff];
    return board_view{static_cast<board_layout>(layout), static_cast<uint16_t>(p)};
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
