// The screen's texts as text: a record, kept beside video memory, of every
// text drawn that is still to be seen, for readers that cannot see the
// picture (a screen reader on the page).
//
// The graphics layer feeds it: each text drawn is recorded with the cell it
// was placed in and the box of the pixels it lit; any later drawing that
// paints a pixel inside that box takes it out (a new text over it, a shape,
// a single pixel), and clearing the screen empties the record. Texts are
// kept in reading order: top to bottom, then left to right, by their cells.
// Whoever draws a picture that has a meaning beyond its texts (the board)
// may describe it in words; the description lasts until the screen is
// cleared. The drawing code also says what a text is for while it draws it
// (a Marking): a label a reader skips, a drawing made of characters read as
// words, the prompt that asks now, the status line; screen_lines.h makes the
// lines a person reads from that.
//
// It is plain data, like the rest of the PC: nothing is allocated, and a
// backend reads it when it shows the picture.
#pragma once

#include <cstdint>
#include <string>

namespace screen_text {

constexpr int MAX_TEXTS = 64;         // a screen full of texts; the oldest goes first beyond it
constexpr int MAX_LENGTH = 80;        // characters kept of one text (a screen's width of 8 x 8 cells)
constexpr int MAX_DESCRIPTION = 512;  // bytes kept of the description

struct Box {
    int x0, y0, x1, y1;  // screen pixels, edges included
};

// What a text is for, as its drawing code says.
enum class Role : uint8_t {
    Text,    // read as it stands
    Label,   // a label a reader skips: the board's axis digits (the words name every hole),
             // the buttons (the open wait's offer names their commands)
    Figure,  // part of a drawing made of characters, read once as its words
    Prompt,  // the question the program asks now (with the lines drawn in the same marking)
    Status,  // the verdict shown: the solver's, or the rating
};

struct Text {
    char text[MAX_LENGTH + 1];  // as drawn, one byte a character
    Box cell;                   // where it was placed: as wide and high as its font makes it
    Box ink;                    // the pixels it lit, clipped to the screen
    uint32_t serial;            // the order of drawing
    Role role;
    uint32_t group;     // the Marking it was drawn in (0 for none): one prompt, one figure
    const char* words;  // a figure's words (static text of the drawing code), else nullptr
};

// Every text drawn while a Marking lives takes its role (and a figure's
// words, which must outlive the record: a static string). Markings do not nest.
class Marking {
   public:
    explicit Marking(Role role, const char* words = nullptr);
    ~Marking();
    Marking(const Marking&) = delete;
    Marking& operator=(const Marking&) = delete;
};

// ---- Fed by the graphics layer ---------------------------------------------

// The screen was cleared (and at power-on): no texts, no description.
void clear();
// A text was drawn into cell and lit the pixels of ink; every earlier text
// whose ink box meets this one's is taken out first. A text that lit
// nothing (blanks, or wholly off the screen) is not recorded.
void drawn(const char* text, const Box& cell, const Box& ink);
// Pixels x0..x1 of row y were painted: texts with a lit pixel box there are
// taken out. Cheap when nothing is recorded there, as it is called for
// every span and pixel drawn.
inline void painted(int y, int x0, int x1);
// Words, in UTF-8, for what the picture shows beyond its texts (nullptr or
// "" for none); kept until the screen is cleared.
void describe(const char* words);

// ---- Read by the backends ----------------------------------------------------

int count();
const Text& at(int i);  // 0 <= i < count(), in reading order
const char* description();
// Changes whenever a text or the description is added, taken out or
// changed, so a backend can skip an unchanged record cheaply.
uint32_t version();
// Counts the clearings of the screen: a reader tells a new screen by it.
uint32_t clearings();

// A drawn text as readable UTF-8: the characters as the built-in fonts
// show them (ISO 8859-1), a control character, which draws as a blank,
// as a blank.
std::string readable(const char* text);
// The same into out (size bytes, always terminated), appended at its end;
// returns the length of out. Characters that do not fit are left out whole.
int append_readable(char* out, int size, const char* text);

namespace detail {
constexpr int ROWS = 480;        // the screen's
extern uint8_t row_texts[ROWS];  // how many ink boxes take in each row
extern Box reach;                // the union of the ink boxes recorded
void take_out_painted(int y, int x0, int x1);
}  // namespace detail

// Most pixels are painted on rows without a text, so those rows are
// answered from a count before any box is looked at.
inline void painted(int y, int x0, int x1) {
    if (y < 0 || y >= detail::ROWS || detail::row_texts[y] == 0 || x1 < detail::reach.x0 ||
        x0 > detail::reach.x1)
        return;
    detail::take_out_painted(y, x0, x1);
}

}  // namespace screen_text
