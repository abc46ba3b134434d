// The lines a person reads on the screen, made from the text record
// (screen_text.h): what the page shows as text and the window speaks.
//
// Texts that start on the same pixel row make one line, left to right; a
// text placed right where the one before it ends (a digit echoed after its
// prompt) joins it without a blank, others with one. Labels are left out,
// a figure is read once as its words where its first text stands, and the
// picture's description follows the texts, a line for each of its lines.
// The prompt is the line (or the lines, joined) of the newest prompt still
// on the screen, the status the line of the newest status text; "" for none.
//
// Fixed buffers: nothing is allocated, so the window may read it at every poll.
#pragma once

namespace screen_lines {

constexpr int MAX_LINES = 48;
constexpr int MAX_LINE = 240;  // bytes of UTF-8 kept of one line

struct Reading {
    int count = 0;
    char lines[MAX_LINES][MAX_LINE + 1];
    bool asks[MAX_LINES];  // the line is part of the prompt
    char prompt[MAX_LINE + 1];
    char status[MAX_LINE + 1];
};

// The screen as it is now.
void read(Reading& out);

}  // namespace screen_lines
