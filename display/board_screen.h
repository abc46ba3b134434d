// The board screen: triangle, holes, labels, pegs and the command buttons.
#pragma once

extern int poly[8];  // the triangle's corners, rebuilt by every drawing

void printboard();   // clears the screen, draws the board with its buttons
void printboard2();  // resets graphics, draws the board without buttons
void drawaxis();     // labels and the buttons of the current mode
void drawaxis2();    // labels only
