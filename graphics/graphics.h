// Graphics operations over the PC's video memory: a 640 x 480, 16-colour
// screen with sticky drawing settings (colour, fill, line style, font,
// justification, current position) that stay in force until changed.
//
// Only the operations the game draws with are here. Coordinates are screen
// pixels, x to the right and y down, (0, 0) the top-left corner.
#pragma once

// Driver and mode numbers for initgraph.
constexpr int DETECT = 0;  // initgraph picks the driver (there is only VGA)
constexpr int VGA_DRIVER = 9;
constexpr int VGA_640x480 = 2;  // 640 x 480, 16 colours

// Fonts for settextstyle.
constexpr int FONT_DEFAULT = 0;  // 8 x 8 bitmap font
constexpr int FONT_BOLD = 10;    // stroked bold font, scaled by the character size
constexpr int TEXT_HORIZONTAL = 0;

// Justification for settextjustify.
constexpr int JUSTIFY_LEFT = 0, JUSTIFY_CENTER = 1, JUSTIFY_RIGHT = 2;  // horizontal
constexpr int JUSTIFY_BOTTOM = 0, JUSTIFY_TOP = 2;                      // vertical; 1 is centre

constexpr int FILL_SOLID = 1;
constexpr int LINE_SOLID = 0;
constexpr int LINE_NORMAL_WIDTH = 1;

// Error codes, as registerbgidriver returns them (negative is failure).
constexpr int GRAPHICS_OK = 0;
constexpr int GRAPHICS_NOT_OPEN = -1;    // drawing before initgraph
constexpr int GRAPHICS_NO_DISPLAY = -2;  // the host has no display to open
constexpr int GRAPHICS_BAD_DRIVER = -4;  // an unknown driver was registered
constexpr int GRAPHICS_BAD_FONT = -8;    // a font that is not built in
constexpr int GRAPHICS_BAD_MODE = -10;   // initgraph asked for another mode
constexpr int GRAPHICS_ERROR = -11;      // an argument out of range

// What registerbgidriver and registerbgifont are given: the drivers and
// fonts are part of the program, these tokens only name them.
struct graphics_driver {
    const char* name;
};
struct stroked_font {
    const char* name;
};
extern const graphics_driver vga_driver;
extern const stroked_font bold_font;

// Set-up and teardown.
int registerbgidriver(const graphics_driver* driver);  // opens the host display; < 0 if none
int registerbgifont(const stroked_font* font);
void initgraph(int* driver, int* mode, const char* path);
void closegraph();
int graphresult();
const char* grapherrormsg(int errorcode);  // readable text for every code
int getmaxx();                             // 639
int getmaxy();                             // 479
int getmaxcolor();                         // 15
int getgraphmode();
void setgraphmode(int mode);  // clears the screen and resets every setting
void cleardevice();           // whole screen colour 0, current position (0, 0)

// Settings.
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned pattern, int thickness);
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);

// Drawing in the current colour, fill and line style.
void fillpoly(int numpoints, const int* polypoints);  // filled in the fill colour, outlined
void fillellipse(int x, int y, int xradius, int yradius);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int color);
int getpixel(int x, int y);

// Text in the current colour, font, size and justification.
void outtextxy(int x, int y, const char* text);
void moveto(int x, int y);
void outtext(const char* text);  // at the current position; moves it on when left-justified
int textwidth(const char* text);
int textheight(const char* text);
int getx();
int gety();
