// Gathers and prints the --stats summary from the game's own solver.
#include "tools/solver/stats.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "state/game_state.h"
#include "tools/solver/analysis.h"
#include "tools/solver/exhaustive.h"
#include "tools/solver/reachable.h"

const char* search_name(int search) {
    switch (search) {
        case SEARCH_ROW_ORDER: return "row order";
        case SEARCH_COLUMN_ORDER: return "column order";
        case SEARCH_ROTATED: return "rotated board";
        default: return "none";
    }
}

namespace {

// The figures over positions[first], positions[first + step], ...: a share
// of the work, each position from a fresh game state. A start board's row
// comes from the full solve run on it here, from the same fresh state the
// tool's own answer for it would start from; a row this share does not
// reach keeps sets at -1.
play_stats share_of_stats(const std::vector<position_mask>& positions, size_t first, size_t step) {
    play_stats s;
    auto start_row = [&s](position_mask m) -> start_board_row* {
        for (int i = 0; i < HOLES; ++i)
            if (start_board(i) == m) return &s.starts[i];
        return nullptr;
    };
    for (int i = 0; i < HOLES; ++i) {
        s.starts[i].empty_x = triangle_cells[i].x;
        s.starts[i].empty_y = triangle_cells[i].y;
        s.starts[i].search = SEARCH_NONE;
        s.starts[i].sets = -1;
    }
    for (size_t i = first; i < positions.size(); i += step) {
        position_mask m = positions[i];
        if (peg_count(m) < 2) continue;
        ++s.positions;
        load_position(m);
        current_move = 0;
        start_board_row* row = peg_count(m) == HOLES - 1 ? start_row(m) : nullptr;
        if (!solve2()) {
            ++s.unsolvable;
            if (exhaustive_solvable(m)) ++s.missed;
            // The full solve walks the same pruned trees and stores nothing.
            if (row) row->sets = row->tally = row->reached = 0;
            continue;
        }
        ++s.solvable;
        // The full solve runs the same three searches as solve2, so it can
        // only store something where solve2 said yes.
        load_position(m);
        current_move = 0;
        current_set = 0;
        collect_solutions();
        if (solutions_search == SEARCH_ROW_ORDER) s.most_row = std::max<int>(s.most_row, solutions_reached);
        if (solutions_search == SEARCH_COLUMN_ORDER)
            s.most_column = std::max<int>(s.most_column, solutions_reached);
        if (solutions_search == SEARCH_ROTATED)
            s.most_rotated = std::max<int>(s.most_rotated, solutions_reached);
        if (row) {
            row->sets = current_set;
            row->search = solutions_search;
            row->reached = solutions_reached;
            row->tally = tally;
        }
    }
    return s;
}

void add_share(play_stats& total, const play_stats& share) {
    total.positions += share.positions;
    total.solvable += share.solvable;
    total.unsolvable += share.unsolvable;
    total.missed += share.missed;
    total.most_row = std::max(total.most_row, share.most_row);
    total.most_column = std::max(total.most_column, share.most_column);
    total.most_rotated = std::max(total.most_rotated, share.most_rotated);
    for (int i = 0; i < HOLES; ++i)
        if (share.starts[i].sets >= 0) total.starts[i] = share.starts[i];
}

// Reads the whole share a worker wrote; false if it wrote less.
bool read_share(int fd, play_stats& share) {
    auto* bytes = reinterpret_cast<char*>(&share);
    size_t done = 0;
    while (done < sizeof share) {
        ssize_t n = read(fd, bytes + done, sizeof share - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The shares worked out side by side, one process each (the solver's state
// is the game's globals, one set per process), and added up; false when a
// worker could not be started or did not report, and then nothing is kept.
bool stats_in_workers(const std::vector<position_mask>& positions, size_t workers, play_stats& total) {
    std::vector<pid_t> pids;
    std::vector<int> fds;
    bool ok = true;
    for (size_t k = 0; k < workers && ok; ++k) {
        int fd[2];
        if (pipe(fd) != 0) {
            ok = false;
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            play_stats share = share_of_stats(positions, k, workers);
            const auto* bytes = reinterpret_cast<const char*>(&share);
            size_t done = 0;
            while (done < sizeof share) {
                ssize_t n = write(fd[1], bytes + done, sizeof share - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) _exit(1);
                done += static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(fd[1]);
        if (pid < 0) {
            close(fd[0]);
            ok = false;
            break;
        }
        pids.push_back(pid);
        fds.push_back(fd[0]);
    }
    for (size_t k = 0; k < pids.size(); ++k) {
        play_stats share;
        if (ok && read_share(fds[k], share)) {
            add_share(total, share);
        } else {
            ok = false;
            kill(pids[k], SIGKILL);
        }
        close(fds[k]);
        int status = 0;
        while (waitpid(pids[k], &status, 0) < 0 && errno == EINTR) {
        }
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

}  // namespace

play_stats compute_stats() {
    std::vector<position_mask> positions = reachable_positions();
    // A few workers where the machine has the cores: the figures are the
    // same sums and maxima whichever process worked out which position.
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    size_t workers = static_cast<size_t>(std::clamp(cores, 1L, 4L));
    play_stats total;
    for (start_board_row& row : total.starts) row.sets = -1;
    if (workers > 1 && stats_in_workers(positions, workers, total)) return total;
    return share_of_stats(positions, 0, 1);
}

void print_stats(const play_stats& s, std::FILE* out) {
    std::fprintf(out, "Positions in play with two or more pegs: %d\n", s.positions);
    std::fprintf(out, "  reported solvable:   %d\n", s.solvable);
    std::fprintf(out, "  reported unsolvable: %d\n", s.unsolvable);
    std::fprintf(out, "    of which a solution exists that the narrow searches miss: %d\n", s.missed);
    std::fprintf(out, "Most solutions one full-solve search reached (where it stored them):\n");
    std::fprintf(out, "  row order %d, column order %d, rotated board %d\n", s.most_row, s.most_column,
                 s.most_rotated);
    std::fprintf(out, "\nStart boards (one empty hole), full solve:\n");
    std::fprintf(out, "  empty hole  sets  search         tally  solutions reached\n");
    for (const start_board_row& r : s.starts) {
        std::fprintf(out, "  (%d, %d)      %4d  %-13s  %5d  %d%s\n", r.empty_x, r.empty_y, r.sets,
                     search_name(r.search), r.tally, r.reached,
                     r.reached > STORE_SETS ? " (store full)" : "");
    }
}
