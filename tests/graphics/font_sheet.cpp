// zarnel_font_sheet: pictures of every text the game draws in the bold font,
// in its box, for checking the font metrics by eye.
// Usage: zarnel_font_sheet <folder>   (writes font-sheet-*.png there)
#include <cstdio>
#include <string>

#include "game_texts.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"

using namespace game_texts;

namespace {

void board_background() {
    setgraphmode(getgraphmode());
    int poly[] = {MIDX, 20, 639, 479, 0, 479};
    setfillstyle(FILL_SOLID, 1);
    fillpoly(3, poly);
}

bool save(const std::string& folder, const char* name) {
    std::string path = folder + "/font-sheet-" + name + ".png";
    if (!script::save_png(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    pc::power_on();
    bool ok = true;

    // The buttons of play, the title, and the dialog over the first rating.
    board_background();
    for (int i = 0; i < 4; i++) draw(BUTTONS[i], 9);
    draw(TITLE, 15, false);
    draw(RATINGS[0], 4);
    for (const Text& t : DIALOG_TEXTS) draw(t, 9, &t == &DIALOG_TEXTS[0]);
    setcolor(9);
    line(SEPARATOR_1, DIALOG.bottom, SEPARATOR_1, DIALOG.top);
    line(SEPARATOR_2, DIALOG.bottom, SEPARATOR_2, DIALOG.top);
    ok &= save(folder, "play");

    // The two other button rows, and every rating, one above the other.
    board_background();
    draw(BUTTONS[4], 9);
    draw(BUTTONS[3], 9);
    for (int i = 0; i < 4; i++) {
        Text t = RATINGS[i];
        int dy = -90 * (3 - i);
        t.y += dy;
        t.box.top += dy;
        t.box.bottom += dy;
        draw(t, 4);
    }
    ok &= save(folder, "ratings");

    board_background();
    draw(BUTTONS[5], 9);
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    settextjustify(JUSTIFY_LEFT, 1);
    setcolor(15);
    outtextxy(10, 100, "Still more solutions...  0123456789 [S]olve [H]int [Q]uit [U]ndo");
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 1);
    outtextxy(10, 140, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
    outtextxy(10, 190, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    outtextxy(10, 240, "abcdefghijklmnopqrstuvwxyz");
    outtextxy(10, 290, "0123456789 !?.,;:'\"()[]{}+-*/=<>@#$%&");
    ok &= save(folder, "alphabet");
    return ok ? 0 : 1;
}
