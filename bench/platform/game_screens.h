// The game's own new screens for the window benchmarks: the title, then the board a game starts with.
#pragma once

#include "board/board.h"
#include "display/board_screen.h"
#include "display/pegs.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "state/game_state.h"

namespace bench {

// The graphics screen and its measures, as start-up leaves them (on the
// host already installed; with none, video memory alone).
inline void graphics_screen() {
    int vga = VGA_DRIVER, mode = VGA_640x480;
    initgraph(&vga, &mode, "");
    setgraphmode(VGA_640x480);
    maxx = getmaxx();
    maxy = getmaxy();
    midx = maxx / 2;
    midy = maxy / 2;
}

// The board screen as a game starts it, with hole `empty` (0..14) empty.
inline void board_screen(int empty) {
    preboard();
    prepare_color();
    activeclr();
    board[triangle_cells[empty].x][triangle_cells[empty].y] = CELL_EMPTY;
    Solve = 1;
    printboard();
    drawpegs();
}

}  // namespace bench
