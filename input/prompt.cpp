// Prompt lines and echoed characters.
#include "input/prompt.h"

#include "graphics/graphics.h"

void write_at(int x, int y, const char* text) {
    moveto(x, y);
    outtext(text);
}

void echo(char c) {
    char text[2] = {c, '\0'};
    outtext(text);
}
