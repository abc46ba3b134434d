// Where things are on the board screen: the command buttons, the holes, the
// texts and the boxes. The drawing, the input code that reads clicks, the
// tests and the benchmarks all take their positions from here; where a click
// counts is in input/click_thresholds.h.
#pragma once

#include "graphics/graphics.h"

// A command button: its front face (the box drawn with bar3d), its label
// and where and how the label is drawn (bold font, BUTTON_TEXT_SIZE).
struct button_box {
    int left, top, right, bottom;
    int label_x, label_y;
    int label_horiz, label_vert;  // text justification of the label
    const char* label;
};

constexpr int BUTTON_TEXT_SIZE = 1;

// The command buttons of the board screen's three modes.
struct button_table {
    // While the solver finds a solution: Solve, Hint, Quit and Undo.
    button_box solve, hint, quit, undo;
    // When it finds none: a narrower Quit at the left, and Undo as above.
    button_box unsolvable_quit;
    // The replay's only button; its label sits above the box.
    button_box replay_quit;
};

constexpr button_table COMMAND_BUTTONS = {
    .solve = {0, 22, 105, 54, 54, 32, JUSTIFY_CENTER, JUSTIFY_CENTER, "[S]olve"},
    .hint = {113, 22, 198, 54, 155, 32, JUSTIFY_CENTER, JUSTIFY_CENTER, "[H]int"},
    .quit = {205, 22, 288, 54, 246, 32, JUSTIFY_CENTER, JUSTIFY_CENTER, "[Q]uit"},
    .undo = {348, 22, 450, 54, 401, 32, JUSTIFY_CENTER, JUSTIFY_CENTER, "[U]ndo"},
    .unsolvable_quit = {0, 22, 82, 52, 41, 32, JUSTIFY_CENTER, JUSTIFY_CENTER, "[Q]uit"},
    .replay_quit = {0, 22, 82, 52, 2, 12, JUSTIFY_LEFT, JUSTIFY_TOP, "[Q]uit"},
};

// The buttons drawn together while the solver finds a solution, left to right.
constexpr const button_box* SOLVABLE_ROW[4] = {&COMMAND_BUTTONS.solve, &COMMAND_BUTTONS.hint,
                                               &COMMAND_BUTTONS.quit, &COMMAND_BUTTONS.undo};

struct screen_point {
    int x, y;
};

// The centre of the hole at column x, row y, for a screen whose middle
// column is mid_x (midx; 319 on the 640 x 480 screen). Rows are 100 pixels
// apart from y = 50, columns 62 apart either side of the middle.
constexpr screen_point hole_centre(int x, int y, int mid_x) { return {mid_x + 62 * (x - 4), 50 + 100 * y}; }

// midx and midy of the 640 x 480 screen, for code that knows the screen
// without having opened it (a test driving the real program from outside,
// fixed hit boxes).
constexpr int SCREEN_MID_X = 319, SCREEN_MID_Y = 239;

// The column numbers along the top edge, at fixed positions (not derived
// from midx like the holes): two pixels left of the hole centres.
constexpr int column_label_x(int x) { return 69 + 62 * x; }

// A text in the bold font, centred both ways on a point given as an offset
// from the screen's centre (midx, midy).
struct centred_text {
    const char* text;
    int dx, dy;
    int size;  // bold font character size
};

// The title of the start-up screen.
constexpr centred_text TITLE_TEXT = {"Zarnel Game", 0, -120, 3};

// The play-again dialog: a box around the screen's centre, split into three
// cells by two separators, with one text in each cell.
struct dialog_layout {
    int left, top, right, bottom;  // the box, as offsets from (midx, midy)
    int separators[2];             // the separators' columns, from midx
    centred_text question, yes, no;
};
constexpr dialog_layout PLAY_AGAIN = {
    .left = -175,
    .top = -30,
    .right = 250,
    .bottom = 30,
    .separators = {50, 150},
    .question = {"Play again?", -58, -7, 2},
    .yes = {"[Y]es", 105, -7, 2},
    .no = {"[N]o", 205, -7, 2},
};

// The rating at the end of a game: a box below the screen's centre and the
// verdict in it, by the pegs left (1, 2, 3, more).
struct rating_layout {
    int left, top, right, bottom;  // the box, as offsets from (midx, midy)
    int text_dy;                   // the verdict's row, from midy (centred on midx)
    int size;                      // bold font character size
    const char* verdicts[4];
};
constexpr rating_layout RATING_BOX = {
    .left = -200,
    .top = 100,
    .right = 200,
    .bottom = 170,
    .text_dy = 130,
    .size = 2,
    .verdicts = {"You're a genius!", "You're pretty smart!", "Nice try... ", "No comment..."},
};
