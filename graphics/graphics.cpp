// Graphics set-up, teardown, settings and error texts.
#include "graphics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics_internal.h"
#include "platform/host.h"
#include "platform/pc.h"

// Sets up and closes the graphics screen and holds the sticky settings that the drawing operations
// read. Registering the driver opens the host display, and initgraph then finds it open and resets
// settings and pixels through setgraphmode. A failed call leaves its code in gfx::last_result,
// where graphresult picks it up. Most setters refuse a bad argument whole and keep the previous
// values.
const graphics_driver vga_driver = {"VGA 640 x 480, 16 colours"};
const stroked_font bold_font = {"bold stroked font"};

namespace gfx {

Settings settings = DEFAULTS;
int last_result = GRAPHICS_OK;

int fill_colour() { return settings.fill_pattern == 0 ? 0 : settings.fill_color; }

}  // namespace gfx

using gfx::settings;

namespace {

std::string display_why;  // the host's reason when it had no display
// One shared buffer: the next message built here overwrites it, so a caller that keeps the text
// must copy it.
char message[256];        // what grapherrormsg last built

// Hands the code back so that a caller can record and return it in one expression. A later failure
// replaces an earlier unread one.
int fail(int code) {
    gfx::last_result = code;
    return code;
}

// Safe to repeat: once the display is open, nothing is opened again and the stored reason stays as
// it was.
bool open_display() {
    if (host::is_open()) return true;
    display_why.clear();
    return host::open(display_why);
}

}  // namespace

// The token is matched by address, not by name, so a copy of vga_driver is refused. Success is 9,
// hence callers test for a negative result.
int registerbgidriver(const graphics_driver* driver) {
    if (driver != &vga_driver) return fail(GRAPHICS_BAD_DRIVER);
    if (!open_display()) return fail(GRAPHICS_NO_DISPLAY);
    return VGA_DRIVER;
}

int registerbgifont(const stroked_font* font) {
    if (font != &bold_font) return fail(GRAPHICS_BAD_FONT);
    return FONT_BOLD;
}

// Null pointers stand for the VGA defaults. With DETECT the mode is not checked: driver 0 with
// mode 7 succeeds and gets mode 2 written back, while driver 9 with mode 7 fails with -10.
void initgraph(int* driver, int* mode, const char* /*path: everything is built in*/) {
    int want_driver = driver ? *driver : VGA_DRIVER;
    int want_mode = mode ? *mode : VGA_640x480;
    int code = GRAPHICS_OK;
    if (want_driver != VGA_DRIVER && want_driver != DETECT)
        code = GRAPHICS_BAD_DRIVER;
    else if (want_driver == VGA_DRIVER && want_mode != VGA_640x480)
        code = GRAPHICS_BAD_MODE;
    else if (!open_display())
        code = GRAPHICS_NO_DISPLAY;
    if (code != GRAPHICS_OK) {
        // The caller sees the failure in its own driver variable; mode, settings and screen stay
        // untouched.
        if (driver) *driver = code;
        fail(code);
        return;
    }
    if (driver) *driver = VGA_DRIVER;
    if (mode) *mode = VGA_640x480;
    gfx::last_result = GRAPHICS_OK;
    // Settings made before this point are lost.
    setgraphmode(VGA_640x480);
}

void closegraph() { host::close(); }

int graphresult() {
    int r = gfx::last_result;
    // Reading clears the code, so a second call answers GRAPHICS_OK until something else fails.
    gfx::last_result = GRAPHICS_OK;
    return r;
}

const char* grapherrormsg(int errorcode) {
    const char* text = nullptr;
    switch (errorcode) {
        case GRAPHICS_OK: text = "No error"; break;
        case GRAPHICS_NOT_OPEN: text = "Graphics not initialized (call initgraph first)"; break;
        case GRAPHICS_NO_DISPLAY:
            std::snprintf(message, sizeof message, "Graphics hardware not detected: %s",
                          display_why.empty() ? "no display found" : display_why.c_str());
            return message;
        case GRAPHICS_BAD_DRIVER:
            text = "Invalid graphics driver: only the built-in VGA driver exists";
            break;
        case GRAPHICS_BAD_FONT: text = "Invalid font: only fonts 0 (8 x 8) and 10 (bold) are built in"; break;
        case GRAPHICS_BAD_MODE: text = "Invalid graphics mode: only 640 x 480 in 16 colours"; break;
        case GRAPHICS_ERROR: text = "Graphics error: invalid argument"; break;
    }
    if (text) return text;
    std::snprintf(message, sizeof message, "Graphics error (unknown error code %d)", errorcode);
    return message;
}

// The last valid column, not the width; start-up halves it to get midx = 319.
int getmaxx() { return pc::SCREEN_W - 1; }
int getmaxy() { return pc::SCREEN_H - 1; }
int getmaxcolor() { return 15; }
int getgraphmode() { return VGA_640x480; }

void setgraphmode(int mode) {
    if (mode != VGA_640x480) {
        fail(GRAPHICS_BAD_MODE);
        return;
    }
    settings = gfx::DEFAULTS;
    cleardevice();
}

void cleardevice() {
    std::memset(pc::video.pixels, 0, sizeof pc::video.pixels);
    pc::mark_cleared();
    // Only the position is reset; colour, fill and font outlive a clear.
    settings.cp_x = settings.cp_y = 0;
}

// Colours outside 0..15 keep their low four bits, as the four colour planes would.
void setcolor(int color) { settings.color = color & 15; }
int getcolor() { return settings.color; }

void setfillstyle(int pattern, int color) {
    if (pattern < 0) return (void)fail(GRAPHICS_ERROR);
    settings.fill_pattern = pattern;  // every pattern but 0 (empty) fills solid
    settings.fill_color = color & 15;
}

void setlinestyle(int linestyle, unsigned pattern, int thickness) {
    // Tested before anything is stored, so a thickness of 2 changes none of the three settings.
    if (linestyle < 0 || (thickness != 1 && thickness != 3)) return (void)fail(GRAPHICS_ERROR);
    settings.line_style = linestyle;  // lines are drawn solid in every style
    settings.line_pattern = pattern;
    settings.line_thickness = thickness;
}

void settextstyle(int font, int direction, int charsize) {
    if (font != FONT_DEFAULT && font != FONT_BOLD) {
        fail(GRAPHICS_BAD_FONT);
        // Unlike the other setters this one carries on: text falls back to the 8 x 8 font and the
        // requested size still applies.
        font = FONT_DEFAULT;
    }
    settings.font = font;
    settings.direction = TEXT_HORIZONTAL;  // text is always drawn horizontally
    if (direction != TEXT_HORIZONTAL) fail(GRAPHICS_ERROR);
    // Clamped to 1..10 without an error: 0 becomes 1 and 12 becomes 10.
    settings.charsize = charsize < 1 ? 1 : (charsize > 10 ? 10 : charsize);
}

void settextjustify(int horiz, int vert) {
    if (horiz < JUSTIFY_LEFT || horiz > JUSTIFY_RIGHT || vert < JUSTIFY_BOTTOM || vert > JUSTIFY_TOP)
        return (void)fail(GRAPHICS_ERROR);
    settings.horiz = horiz;
    settings.vert = vert;
}

// Positions off the screen are kept as given.
void moveto(int x, int y) {
    settings.cp_x = x;
    settings.cp_y = y;
}

int getx() { return settings.cp_x; }
int gety() { return settings.cp_y; }
