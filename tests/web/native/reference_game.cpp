// The browser test's game played natively on the script backend: writes the
// pictures the page must show for the same input.
//
// Usage: zarnel_reference_game <folder>   writes start-hole.png (the column typed,
// the row asked for) and dialog.png (the rating and the play-again dialog
// after the two moves and Quit of play_test.mjs).
#include <cstdio>
#include <string>

#include "board/board.h"
#include "game/game.h"
#include "platform/script/script_host.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarnel_reference_game <folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    bool ok = true;
    auto save = [&](const std::string& name) {
        return [&ok, path = dir + "/" + name] {
            if (!script::save_png(path)) {
                std::fprintf(stderr, "zarnel_reference_game: cannot write %s\n", path.c_str());
                ok = false;
            }
        };
    };
    // The same keys and clicks as the browser test, with pauses where it
    // waits for the screen.
    script::ScriptHost h;
    h.wait(5000).key('4').wait(200).call(save("start-hole.png")).key('0').wait(200);
    h.click(195, 250).wait(200).click(319, 50).wait(200);  // (2, 2) over (3, 1) into (4, 0)
    h.keys("04").wait(200).keypad('9').wait(200);          // (0, 4) over (1, 3) into (2, 2)
    h.key('q').wait(200).call(save("dialog.png")).key('n');
    reset();
    script::Outcome outcome = script::run(h, zarnel_main);
    if (outcome != script::Outcome::Returned) {
        std::fprintf(stderr, "zarnel_reference_game: the game did not end with [N]o\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
