// Every text the game draws in the bold font, with the box it must fit in:
// the command buttons, the play-again dialog, the rating and the title, from
// the game's own layout (display/layout.h), at their screen positions on the
// 640 x 480 screen (midx 319, midy 239).
#pragma once

#include "display/layout.h"
#include "graphics/graphics.h"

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

constexpr int MIDX = SCREEN_MID_X, MIDY = SCREEN_MID_Y;
constexpr Rect around_centre(int left, int top, int right, int bottom) {
    return {MIDX + left, MIDY + top, MIDX + right, MIDY + bottom};
}
constexpr Rect DIALOG = around_centre(PLAY_AGAIN.left, PLAY_AGAIN.top, PLAY_AGAIN.right, PLAY_AGAIN.bottom);
constexpr Rect RATING = around_centre(RATING_BOX.left, RATING_BOX.top, RATING_BOX.right, RATING_BOX.bottom);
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

constexpr Text centred(const centred_text& t, Rect box, Rect cell) {
    return {t.text, t.size, JUSTIFY_CENTER, JUSTIFY_CENTER, MIDX + t.dx, MIDY + t.dy, box, cell};
}
constexpr Text centred(const char* text, int dx, int dy, int size, Rect box) {
    return centred(centred_text{text, dx, dy, size}, box, box);
}

// The dialog's box is split by its separators into three cells.
constexpr int SEPARATOR_1 = MIDX + PLAY_AGAIN.separators[0], SEPARATOR_2 = MIDX + PLAY_AGAIN.separators[1];
constexpr Text DIALOG_TEXTS[] = {
    centred(PLAY_AGAIN.question, DIALOG, {DIALOG.left, DIALOG.top, SEPARATOR_1, DIALOG.bottom}),
    centred(PLAY_AGAIN.yes, DIALOG, {SEPARATOR_1, DIALOG.top, SEPARATOR_2, DIALOG.bottom}),
    centred(PLAY_AGAIN.no, DIALOG, {SEPARATOR_2, DIALOG.top, DIALOG.right, DIALOG.bottom}),
};

constexpr Text RATINGS[] = {
    centred(RATING_BOX.verdicts[0], 0, RATING_BOX.text_dy, RATING_BOX.size, RATING),
    centred(RATING_BOX.verdicts[1], 0, RATING_BOX.text_dy, RATING_BOX.size, RATING),
    centred(RATING_BOX.verdicts[2], 0, RATING_BOX.text_dy, RATING_BOX.size, RATING),
    centred(RATING_BOX.verdicts[3], 0, RATING_BOX.text_dy, RATING_BOX.size, RATING),
};

constexpr Text TITLE = centred(TITLE_TEXT, SCREEN, SCREEN);

// Draws the box as the game does (four bar3d with depth 1 to 4, white face)
// and the text in the bold font, in colour.
inline void draw(const Text& t, int colour, bool with_box = true) {
    setcolor(colour);
    setfillstyle(FILL_SOLID, 15);
    if (with_box) {
        for (int depth = 1; depth <= 4; depth++)
            bar3d(t.box.left, t.box.top, t.box.right, t.box.bottom, depth, 1);
    }
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, t.size);
    settextjustify(t.horiz, t.vert);
    outtextxy(t.x, t.y, t.text);
}

}  // namespace game_texts
