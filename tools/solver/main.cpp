// zarnel-solver: the game's solver on the command line, for players and for checking.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/solver/analysis.h"
#include "tools/solver/json.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"
#include "tools/solver/stats.h"

namespace {

const char* const help_text =
    "Usage: zarnel-solver [--reachable | --stats | --help]\n"
    "\n"
    "Runs the Zarnel Game's own solver on peg-jumping positions.\n"
    "\n"
    "Without options, reads positions from standard input, one a line: 15\n"
    "characters, x for a peg and o for an empty hole, apex first, then row by\n"
    "row from left to right. For example oxxxxxxxxxxxxxx is the board whose\n"
    "apex is empty. Blank lines are skipped. For each position one JSON object\n"
    "is written on one line:\n"
    "  position    the line as read\n"
    "  pegs        the number of pegs\n"
    "  solvable    1 when the game says \"Still more solutions...\", 0 when it\n"
    "              says \"No possible solutions left!\"\n"
    "  no_jump     1 when no jump is possible (the game would end here)\n"
    "  hint        the Hint command's jump as column, row and direction digits,\n"
    "              e.g. \"220\" (directions 0 up-right, 1 right, 2 down-right,\n"
    "              3 down-left, 4 left, 5 up-left), or null when there is none\n"
    "              (also with one peg left, where there is nothing to jump)\n"
    "  sets        the solutions the Solve command stores (at most 50)\n"
    "  tally       the jumps in each stored solution\n"
    "  solutions   the stored solutions, each a list of jumps\n"
    "              [fromx, fromy, jx, jy, tox, toy] (jx, jy: the jumped peg)\n"
    "  exhaustive  1 when some sequence of jumps leaves one peg, found by a\n"
    "              plain exhaustive search. The game's search is narrow on\n"
    "              purpose, so solvable can be 0 where exhaustive is 1.\n"
    "A line that is not a position gets {\"position\": ..., \"error\": ...} and\n"
    "the tool goes on; the exit status is then 1 at the end, otherwise 0.\n"
    "\n"
    "  --reachable  writes every position that can arise in play from the\n"
    "               fifteen start boards (one empty hole), one a line, each\n"
    "               once, start boards first\n"
    "  --stats      prints a summary over those positions: how many have two\n"
    "               or more pegs, how many the game reports solvable and\n"
    "               unsolvable, how many of the latter can be solved all the\n"
    "               same; then, for each start board, the solutions the Solve\n"
    "               command stores and the search that found them (row order,\n"
    "               column order, or column order on the board turned half a\n"
    "               turn). Once 50 are stored the search runs on without\n"
    "               storing; \"solutions reached\" counts them all.\n"
    "  --help       shows this text\n";

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

int run_positions() {
    int status = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // CRLF input
        if (blank(line)) continue;
        position_mask mask = 0;
        std::string error;
        if (parse_position(line, mask, error)) {
            std::cout << report_json(line, analyse_position(mask)) << '\n';
        } else {
            std::cout << error_json(line, error) << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return run_positions();
    const char* opt = argv[1];
    if (argc == 2 && std::strcmp(opt, "--help") == 0) {
        std::fputs(help_text, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(opt, "--reachable") == 0) {
        for (position_mask m : reachable_positions()) std::printf("%s\n", position_text(m).c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(opt, "--stats") == 0) {
        print_stats(compute_stats(), stdout);
        return 0;
    }
    std::fprintf(stderr, "zarnel-solver: unknown arguments (try --help)\n");
    return 2;
}
