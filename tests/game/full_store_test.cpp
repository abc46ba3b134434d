// The replay of a full solution store, watched from the screen: Solve on the
// start board whose search reaches far more than 50 solutions, every wait
// answered, and the sets counted by the boards the player is shown.
#include "tests/game/game_script.h"

#include <set>
#include <string>
#include <vector>

using namespace game_test;

namespace {

// The board as the screen shows it: a peg where a peg's head stands over
// its hole (no peg is blue or black), in triangle order.
std::string shown_position() {
    std::string s;
    for (const cell_xy& c : triangle_cells) {
        int head = pixel(hole_x(c.x), hole_y(c.y) - 33);
        s += head != BLACK && head != BLUE ? CELL_PEG : CELL_EMPTY;
    }
    return s;
}

// The one jump that turns `before` into `after` (as triangle indices:
// from, over, to), or an empty string when no single jump does.
std::string jump_between(const std::string& before, const std::string& after) {
    std::vector<int> emptied, filled;
    for (int i = 0; i < HOLES; i++) {
        if (before[i] == after[i]) continue;
        (after[i] == CELL_EMPTY ? emptied : filled).push_back(i);
    }
    if (emptied.size() != 2 || filled.size() != 1) return "";
    const cell_xy& to = triangle_cells[filled[0]];
    for (int k = 0; k < 2; k++) {
        const cell_xy& from = triangle_cells[emptied[k]];
        const cell_xy& over = triangle_cells[emptied[1 - k]];
        int dx = to.x - from.x, dy = to.y - from.y;
        bool a_jump = (dy == 0 ? (dx == 4 || dx == -4) : (dx == 2 || dx == -2) && (dy == 2 || dy == -2));
        if (a_jump && 2 * over.x == from.x + to.x && 2 * over.y == from.y + to.y)
            return {char('a' + emptied[k]), char('a' + emptied[1 - k]), char('a' + filled[0])};
    }
    return "";
}

// A stored set's jumps in the same notation.
std::string stored_set(int set, int jumps) {
    auto index = [](int x, int y) {
        for (int i = 0; i < HOLES; i++)
            if (triangle_cells[i].x == x && triangle_cells[i].y == y) return i;
        return -1;
    };
    std::string s;
    for (int j = 0; j < jumps; j++) {
        const move_struct& m = movetble2[j][set];
        s += {char('a' + index(m.fromx, m.fromy)), char('a' + index(m.jx, m.jy)),
              char('a' + index(m.tox, m.toy))};
    }
    return s;
}

class FullStore : public GameTest {};

// From the board with only (2, 4) empty the column-order search reaches 278
// solutions and the store keeps the first 50. Each set takes a wait before
// its first jump, one after each of its 13 jumps and one at "Next solution
// set."; a set counts as replayed when the screen showed the position asked
// about, then 13 single jumps down to one peg, then that line.
TEST_F(FullStore, EveryOneOfFiftySetsIsReplayedInOrder) {
    constexpr int SETS = STORE_SETS, JUMPS = 13, WAITS = JUMPS + 2;
    script::ScriptHost h;
    Player p(h);
    p.keys("24").key('s');
    struct seen {
        std::string board;
        bool next_set_line, dialog;
    };
    std::vector<seen> screens;
    for (int i = 0; i < SETS * WAITS; i++) {
        p.look([&] {
            screens.push_back(
                {shown_position(), count_in(10, 86, 160, 94, LIGHTMAGENTA) > 30, dialog_shown()});
        });
        p.key(i % WAITS == WAITS - 1 ? 'q' : ' ');  // 'q' at "Next solution set." goes on too
    }
    bool dialog_at_end = false;
    p.look([&] { dialog_at_end = dialog_shown(); });
    p.key('n');
    ASSERT_EQ(run_game(h), script::Outcome::Returned);

    const std::string asked = start_position(2, 4);
    ASSERT_EQ(screens.at(0).board, asked) << "the screen is read as the board it shows";
    std::vector<std::string> replayed;  // each set's jumps, as the screen showed them
    for (size_t at = 0; at + WAITS <= screens.size(); at += WAITS) {
        if (screens[at].dialog || screens[at].board != asked) break;
        std::string jumps;
        bool whole = true;
        for (int j = 1; j <= JUMPS && whole; j++) {
            std::string jump = jump_between(screens[at + j - 1].board, screens[at + j].board);
            whole = !jump.empty() && !screens[at + j].dialog;
            jumps += jump;
        }
        const seen& last = screens[at + WAITS - 1];
        if (!whole || !last.next_set_line || last.board != screens[at + JUMPS].board) break;
        replayed.push_back(jumps);
    }
    EXPECT_EQ(replayed.size(), size_t(SETS)) << "sets replayed to their end on the screen";
    EXPECT_TRUE(dialog_at_end) << "the replay ends after its last set";
    EXPECT_EQ(std::set<std::string>(replayed.begin(), replayed.end()).size(), replayed.size())
        << "no set is replayed twice";
    for (size_t s = 0; s < replayed.size(); s++)
        EXPECT_EQ(replayed[s], stored_set(int(s), JUMPS)) << "set " << s << " is the store's set " << s;
}

}  // namespace
