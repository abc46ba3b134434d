// Start-up: fonts and driver, the failure exit, the graphics screen and the title.
#include <cstdio>
#include <cstdlib>

#include "display/layout.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "platform/terminal.h"
#include "services/conio.h"
#include "state/game_state.h"

namespace {

constexpr unsigned TITLE_MS = 4000;

// Registering the driver is where a missing display shows up; the message
// goes to the terminal, which is all there is at this point, and also to
// standard error when that goes elsewhere, so that a launcher or a log that
// keeps only the errors learns why the program ended. The key is only
// waited for where one can come (getch); either way the prompt's line is
// ended before the program is, so the shell's prompt starts on its own.
void halt_on_driver_error(int errorcode) {
    std::printf("Graphics error: %s\n", grapherrormsg(errorcode));
    if (!terminal::errors_go_with_output()) {
        std::fflush(stdout);
        std::fprintf(stderr, "zarnel: Graphics error: %s\n", grapherrormsg(errorcode));
    }
    std::printf("Press any key to halt:");
    getch();
    std::printf("\n");
    std::exit(1);
}

void title_screen() {
    draw_title();
    delay(TITLE_MS);
}

}  // namespace

void draw_title() {
    setcolor(getmaxcolor());
    cleardevice();
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, TITLE_TEXT.size);
    setcolor(WHITE);
    outtextxy(midx + TITLE_TEXT.dx, midy + TITLE_TEXT.dy, TITLE_TEXT.text);
}

void open_screen() {
    registerbgifont(&bold_font);  // built in; nothing to check
    int errorcode = registerbgidriver(&vga_driver);
    if (errorcode < 0) halt_on_driver_error(errorcode);

    int vga = VGA_DRIVER;
    int mode = VGA_640x480;
    initgraph(&vga, &mode, "");

    maxx = getmaxx();
    maxy = getmaxy();
    midx = getmaxx() / 2;
    midy = getmaxy() / 2;
}

void start_up() {
    open_screen();
    title_screen();
}
