// Where a click counts: the pixel thresholds that turn a pointer position
// into a cell, and the part of the Undo button that answers a click.
#pragma once

// The cell a click picks, by fixed pixel thresholds rather than the
// midpoints between holes, so that every position names some cell: past
// the first threshold is the highest digit, past none is '0'. The row
// thresholds are the same for every click; the columns of a click on a peg
// and of a click on the hole it jumps to differ at two thresholds (column 8
// starts right of 524 instead of 520, column 1 right of 105 instead of 115).
constexpr int PEG_CLICK_COLUMNS[8] = {520, 465, 410, 351, 289, 233, 170, 115};
constexpr int LANDING_CLICK_COLUMNS[8] = {524, 465, 410, 351, 289, 233, 170, 105};
constexpr int CLICK_ROWS[4] = {400, 300, 200, 100};

template <int N>
constexpr char click_digit(int position, const int (&thresholds)[N]) {
    for (int i = 0; i < N; i++)
        if (position > thresholds[i]) return static_cast<char>('0' + N - i);
    return '0';
}

// A click answers Undo only left of this column, short of the button's
// right edge (450): a click in the last ten pixels is read as a cell.
constexpr int UNDO_HIT_RIGHT = 440;
