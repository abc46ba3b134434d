// The mouse driver wrapper.
//
// Every routine that needs the mouse declares a local `mouse`; all instances
// act on the one driver state. Positions are screen pixels (0..639, 0..479),
// the button state holds bits 1 left, 2 right, 4 middle.
#pragma once

#include <cstdint>

class mouse {
   public:
    int16_t MouseX;  // last position read through x() or movement()
    int16_t MouseY;

    int reset();  // 1 when a driver is present; pointer hidden, centred unless a host has it
    void show();
    void hide();
    int button();  // button bits; a press already answered reads as up until pressed again
    int x();
    int y();
    void move(int x, int y);          // (unused)
    void rangex(int minx, int maxx);  // (unused)
    void rangey(int miny, int maxy);  // (unused)
    int movement();  // 1 when the position differs from (MouseX, MouseY), which then follow (unused)
};
