// The replay of the stored solutions, one jump per key press or click, and
// the Solve command that fills the store and then runs it.
#include "replay/replay.h"

#include "board/board.h"
#include "display/board_screen.h"
#include "display/pegs.h"
#include "graphics/graphics.h"
#include "input/offers.h"
#include "input/waits.h"
#include "platform/screen_text.h"
#include "services/mouse.h"
#include "solver/full_solve.h"
#include "solver/snapshot.h"
#include "state/game_state.h"

namespace {

// Drawn white while a wait runs, then over in blue once it has ended, so the
// lines stay readable but dimmed until the next redraw.
void prompt(int colour) {
    screen_text::Marking asks(screen_text::Role::Prompt);
    setcolor(colour);
    outtextxy(10, 70, "Click or hit a key to");
    outtextxy(10, 80, "see next move.");
}

bool quits(char key) { return key == 'q' || key == 'Q'; }

bool on_board(int x, int y) { return 0 <= x && x < BOARD_W && 0 <= y && y < BOARD_H; }

}  // namespace

void movepeg3() {
    // The stored sets hold legal jumps from the snapshot; the checks only
    // keep a damaged entry from writing outside the grids.
    if (current_move < 0 || current_move >= STACK_SIZE) return;
    const move_struct& e = movetbl[current_move];
    current_move++;
    if (!on_board(e.fromx, e.fromy) || !on_board(e.jx, e.jy) || !on_board(e.tox, e.toy)) return;
    board[e.fromx][e.fromy] = CELL_EMPTY;
    board[e.jx][e.jy] = CELL_EMPTY;
    board[e.tox][e.toy] = CELL_PEG;
    color[e.tox][e.toy] = color[e.fromx][e.fromy];  // the peg keeps its colour
}

int16_t replay2() {
    mouse mouse;
    int16_t temp = tally;
    int16_t temp2 = current_set;
    if (temp > STACK_SIZE) temp = STACK_SIZE;
    if (temp2 > STORE_SETS) temp2 = STORE_SETS;
    current_move = 0;
    current_set = 0;
    while (current_set < temp2) {
        // Every set starts from the position asked about, in its colours.
        offer::Scope offer(offers::REPLAY_STEP);
        mouse.show();
        activeclr();
        color_restore();
        setupboard();
        printboard();
        prompt(WHITE);
        char key = waitpress3();
        if (quits(key)) {
            mouse.hide();
            return 0;
        }
        prompt(BLUE);
        current_move = 0;
        restore();
        while (current_move < temp) {
            movepeg3();
            activeclr();
            const move_struct& played = movetble2[current_move - 1][current_set];
            if (on_board(played.tox, played.toy)) active[played.tox][played.toy] = 1;
            printboard();
            prompt(WHITE);
            blink();
            prompt(BLUE);
            key = waitpress3();
            if (quits(key)) {
                mouse.hide();
                return 0;
            }
        }
        // Here every key goes on, 'q' included.
        setcolor(LIGHTMAGENTA);
        {
            screen_text::Marking asks(screen_text::Role::Prompt);
            outtextxy(10, 90, "Next solution set.");
        }
        offer.now(offers::NEXT_SET);
        waitpress3();
        current_set++;
    }
    mouse.hide();
    return 0;
}

void solve() {
    collect_solutions();
    replay2();
}
