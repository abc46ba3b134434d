// Prompt lines and echoed characters.
#include "input/prompt.h"

#include "graphics/graphics.h"
#include "platform/screen_text.h"

// outtext advances the current position only under left justification, which echo needs to land
// after the prompt.
void write_at(int x, int y, const char* text) {
    moveto(x, y);
    outtext(text);
}

void ask_at(int x, int y, const char* text) {
    screen_text::Marking prompt(screen_text::Role::Prompt);
    write_at(x, y, text);
}

// One marking spans both writes, so the two lines count as a single prompt.
void ask_at(int x, int y, const char* first, int y2, const char* second) {
    screen_text::Marking prompt(screen_text::Role::Prompt);
    write_at(x, y, first);
    write_at(x, y2, second);
}

void echo(char c) {
    char text[2] = {c, '\0'};
    outtext(text);
}
