// Every text the game draws in the bold font, with the box it must fit in:
// the command buttons, the play-again dialog, the rating and the title, at
// their screen positions on the 640 x 480 screen (midx 319, midy 239).
#pragma once

#include "display/graphics.h"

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

constexpr int MIDX = 319, MIDY = 239;
constexpr Rect DIALOG = {MIDX - 175, MIDY - 30, MIDX + 250, MIDY + 30};
constexpr Rect RATING = {MIDX - 200, MIDY + 100, MIDX + 200, MIDY + 170};
constexpr Rect SCREEN = {0, 0, 639, 479};

constexpr Text BUTTONS[] = {
    {"[S]olve", 1, JUSTIFY_CENTER, 1, 54, 32, {0, 22, 105, 54}, {0, 22, 105, 54}},
    {"[H]int", 1, JUSTIFY_CENTER, 1, 155, 32, {113, 22, 198, 54}, {113, 22, 198, 54}},
    {"[Q]uit", 1, JUSTIFY_CENTER, 1, 246, 32, {205, 22, 288, 54}, {205, 22, 288, 54}},
    {"[U]ndo", 1, JUSTIFY_CENTER, 1, 401, 32, {348, 22, 450, 54}, {348, 22, 450, 54}},
    {"[Q]uit", 1, JUSTIFY_CENTER, 1, 41, 32, {0, 22, 82, 52}, {0, 22, 82, 52}},      // no solution found
    {"[Q]uit", 1, JUSTIFY_LEFT, JUSTIFY_TOP, 2, 12, {0, 22, 82, 52}, {0, 22, 82, 52}},  // replay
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
