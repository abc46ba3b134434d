// Prompt lines and echoed characters, as move entry and the starting-hole entry write them.
#pragma once

// Writes text at (x, y), leaving the current position at its end.
void write_at(int x, int y, const char* text);

// Writes one typed character at the current position: right after its prompt.
void echo(char c);
