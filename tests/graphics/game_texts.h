// Every text the game draws in the bold font, with the box it must fit in:
// the command buttons (from the board screen's table), the play-again
// dialog, the rating and the title, at their screen positions on the
// 640 x 480 screen (midx 319, midy 239).
#pragma once

#include "display/graphics.h"
#include "display/layout.h"

namespace game_texts {

struct Rect {
    int left, top, right, bottom;
};

struct Text {
    const char* text;
    int size;         // bold font character size
    int horiz, vert;  // justification
    int x, y;         // where it is drawn
    Rect box;         // the box drawn around it (bar3d front face)
    Rect cell;        // the part of the box the text must stay inside
};

constexpr int MIDX = SCREEN_MID_X, MIDY = 239;
constexpr Rect DIALOG = {MIDX - 175, MIDY - 30, MIDX + 250, MIDY + 30};
constexpr Rect RATING = {MIDX - 200, MIDY + 100, MIDX + 200, MIDY + 170};
constexpr Rect SCREEN = {0, 0, 639, 479};

// The command buttons as the board screen draws them, from its own table.
constexpr Text button(const button_box& b) {
    const Rect face = {b.left, b.top, b.right, b.bottom};
    return {b.label, BUTTON_TEXT_SIZE, b.label_horiz, b.label_vert, b.label_x, b.label_y, face, face};
}
constexpr Text BUTTONS[] = {
    button(COMMAND_BUTTONS.solve),
    button(COMMAND_BUTTONS.hint),
    button(COMMAND_BUTTONS.quit),
    button(COMMAND_BUTTONS.undo),
    button(COMMAND_BUTTONS.unsolvable_quit),  // no solution found
    button(COMMAND_BUTTONS.replay_quit),
};

// The dialog's box is split by separators at midx + 50 and midx + 150.
constexpr Text DIALOG_TEXTS[] = {
    {"Play again?", 2, JUSTIFY_CENTER, 1, MIDX - 58, MIDY - 7, DIALOG, {DIALOG.left, DIALOG.top, MIDX + 50, DIALOG.bottom}},
    {"[Y]es", 2, JUSTIFY_CENTER, 1, MIDX + 105, MIDY - 7, DIALOG, {MIDX + 50, DIALOG.top, MIDX + 150, DIALOG.bottom}},
    {"[N]o", 2, JUSTIFY_CENTER, 1, MIDX + 205, MIDY - 7, DIALOG, {MIDX + 150, DIALOG.top, DIALOG.right, DIALOG.bottom}},
};

constexpr Text RATINGS[] = {
    {"You're a genius!", 2, JUSTIFY_CENTER, 1, MIDX, MIDY + 130, RATING, RATING},
    {"You're pretty smart!", 2, JUSTIFY_CENTER, 1, MIDX, MIDY + 130, RATING, RATING},
    {"Nice try... ", 2, JUSTIFY_CENTER, 1, MIDX, MIDY + 130, RATING, RATING},
    {"No comment...", 2, JUSTIFY_CENTER, 1, MIDX, MIDY + 130, RATING, RATING},
};

constexpr Text TITLE = {"Zarnel Game", 3, JUSTIFY_CENTER, 1, MIDX, MIDY - 120, SCREEN, SCREEN};

// Draws the box as the game does (four bar3d with depth 1 to 4, white face)
// and the text in the bold font, in colour.
inline void draw(const Text& t, int colour, bool with_box = true) {
    setcolor(colour);
    setfillstyle(FILL_SOLID, 15);
    if (with_box) {
        for (int depth = 1; depth <= 4; depth++) bar3d(t.box.left, t.box.top, t.box.right, t.box.bottom, depth, 1);
    }
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, t.size);
    settextjustify(t.horiz, t.vert);
    outtextxy(t.x, t.y, t.text);
}

}  // namespace game_texts
