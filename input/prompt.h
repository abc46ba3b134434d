// Prompt lines and echoed characters, as move entry and the starting-hole entry write them.
#pragma once

// Writes text at (x, y), leaving the current position at its end.
void write_at(int x, int y, const char* text);

// Writes the question asked now at (x, y), as write_at does, marked as the
// prompt for readers of the screen's text; a question of two lines puts
// the second at (x, y2), the current position at its end.
void ask_at(int x, int y, const char* text);
void ask_at(int x, int y, const char* first, int y2, const char* second);

// Writes one typed character at the current position: right after its prompt.
void echo(char c);
