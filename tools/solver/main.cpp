// zarnel-solver: the game's solver on the command line, for players and for checking.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/solver/analysis.h"
#include "tools/solver/json.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"
#include "tools/solver/stats.h"
#include "zarnel_version.h"

namespace {

const char* const help_text =
    "Usage: zarnel-solver [--reachable | --stats | --help | --version]\n"
    "\n"
    "Runs the Zarnel Game's own solver on peg-jumping positions.\n"
    "\n"
    "Without options, reads positions from standard input, one a line: 15\n"
    "characters, x for a peg and o for an empty hole, apex first, then row by\n"
    "row from left to right. For example oxxxxxxxxxxxxxx is the board whose\n"
    "apex is empty. Input is read as UTF-8 (a byte-order mark at its start is\n"
    "skipped), and a line may end in LF or CR LF. Each input line gets one JSON\n"
    "object on one output line, in order, so output line k answers input\n"
    "line k. For a position:\n"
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
    "Any other line (a blank one, one longer than 4096 bytes, one that is not\n"
    "a position) gets {\"line\": N, \"position\": ..., \"error\": ...}, where N\n"
    "counts input lines from 1 and position shows at most the line's first 32\n"
    "characters (then ...); the tool goes on, and the exit status is then 1 at\n"
    "the end, otherwise 0. Text that is not valid UTF-8 is shown as U+FFFD, so\n"
    "the output is always valid UTF-8 JSON. Should writing the output fail,\n"
    "the tool stops at once with exit status 1.\n"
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
    "  --help       shows this text\n"
    "  --version    shows the tool's version\n";

// Standard output, written in blocks and checked at every write. A write
// that fails ends the tool at once with status 1: the answers would reach
// nobody, and saying nothing would pass the loss off as success. A closed
// pipe (EPIPE, with SIGPIPE ignored) is the reader's own choice and ends it
// quietly.
class Output {
   public:
    void line(const std::string& text) {
        pending_ += text;
        end_line();
    }

    // A line appended straight to the block by `write(std::string&)`.
    template <typename Write>
    void line_by(Write write) {
        write(pending_);
        end_line();
    }

    void flush() {
        size_t done = 0;
        while (done < pending_.size()) {
            ssize_t n = write(STDOUT_FILENO, pending_.data() + done, pending_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) failed(n < 0 ? errno : EIO);
            done += static_cast<size_t>(n);
        }
        pending_.clear();
    }

    // For output written through stdio (--help, --stats): its flush and error flag.
    static void check_stdio() {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) failed(errno ? errno : EIO);
    }

   private:
    static constexpr size_t BLOCK = 64 * 1024;

    void end_line() {
        pending_ += '\n';
        if (pending_.size() >= BLOCK) flush();
    }

    [[noreturn]] static void failed(int error) {
        if (error != EPIPE)
            std::fprintf(stderr, "zarnel-solver: cannot write the output: %s\n", std::strerror(error));
        std::_Exit(1);
    }

    std::string pending_;
};

// Standard input, one line at a time, holding at most MAX_LINE bytes of a
// line (and its CR): the rest of a longer one is read and dropped, so a
// flood of input without line breaks costs no memory. A UTF-8 byte-order
// mark at the very start, as some editors write, is skipped. The output is
// flushed whenever reading would wait, so a program that feeds the tool a
// line at a time gets each answer before it sends the next.
class LineReader {
   public:
    static constexpr size_t MAX_LINE = 4096;

    explicit LineReader(Output& out) : out_(out) {}

    // The next line without its line break (and without a CR before it).
    // too_long: the line had more than MAX_LINE bytes without its CR LF;
    // line holds the first of them. False at the end of the input.
    bool next(std::string& line, bool& too_long) {
        if (at_start_) skip_byte_order_mark();
        line.clear();
        too_long = false;
        bool any = false;
        // One byte more than the bound, for a CR before the line feed.
        constexpr size_t HELD = MAX_LINE + 1;
        for (;;) {
            if (pos_ == end_ && !fill()) {
                if (!any) return false;
                break;
            }
            any = true;
            const char* start = buf_ + pos_;
            const char* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
            size_t n = nl ? static_cast<size_t>(nl - start) : end_ - pos_;
            size_t room = HELD - line.size();
            if (n > room) too_long = true;
            line.append(start, std::min(n, room));
            pos_ += n;
            if (nl) {
                pos_++;
                break;
            }
        }
        if (!too_long && !line.empty() && line.back() == '\r') line.pop_back();  // CRLF input
        if (line.size() > MAX_LINE) {
            too_long = true;
            line.resize(MAX_LINE);
        }
        return true;
    }

   private:
    // Reads until the mark's three bytes are in (a pipe may hand over fewer)
    // or the input ends, and steps over them when they are the mark.
    void skip_byte_order_mark() {
        at_start_ = false;
        static constexpr char mark[] = "\xEF\xBB\xBF";
        while (end_ < 3 && !eof_ && std::memcmp(buf_, mark, end_) == 0) read_more();
        if (end_ >= 3 && std::memcmp(buf_, mark, 3) == 0) pos_ = 3;
    }

    bool fill() {
        if (eof_) return false;
        pos_ = end_ = 0;
        read_more();
        return end_ > 0;
    }

    // Appends what the next read brings to the buffer.
    void read_more() {
        out_.flush();
        for (;;) {
            ssize_t n = read(STDIN_FILENO, buf_ + end_, sizeof buf_ - end_);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                std::fprintf(stderr, "zarnel-solver: cannot read the input: %s\n", std::strerror(errno));
                std::exit(1);
            }
            end_ += static_cast<size_t>(n);
            eof_ = n == 0;
            return;
        }
    }

    Output& out_;
    char buf_[64 * 1024];
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false, at_start_ = true;
};

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Every input line gets exactly one output line, blank and overlong lines
// included, so answer k is always about line k.
int run_positions() {
    int status = 0;
    Output out;
    LineReader in(out);
    std::string line;
    bool too_long = false;
    for (long number = 1; in.next(line, too_long); ++number) {
        position_mask mask = 0;
        std::string error;
        if (too_long)
            error = length_error("a line of more than " + std::to_string(LineReader::MAX_LINE) + " bytes");
        else if (blank(line))
            error = length_error("a blank line");
        else if (parse_position(line, mask, error))
            out.line_by([&](std::string& block) { append_report_json(block, line, analyse_position(mask)); });
        if (!error.empty()) {
            out.line(error_json(number, line, error));
            status = 1;
        }
    }
    out.flush();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return run_positions();
    const char* opt = argv[1];
    if (argc == 2 && std::strcmp(opt, "--help") == 0) {
        std::fputs(help_text, stdout);
        Output::check_stdio();
        return 0;
    }
    if (argc == 2 && std::strcmp(opt, "--version") == 0) {
        std::printf("zarnel-solver (%s) %s\n", ZARNEL_NAME, ZARNEL_VERSION);
        Output::check_stdio();
        return 0;
    }
    if (argc == 2 && std::strcmp(opt, "--reachable") == 0) {
        Output out;
        for (position_mask m : reachable_positions()) out.line(position_text(m));
        out.flush();
        return 0;
    }
    if (argc == 2 && std::strcmp(opt, "--stats") == 0) {
        print_stats(compute_stats(), stdout);
        Output::check_stdio();
        return 0;
    }
    std::fprintf(stderr, "zarnel-solver: unknown arguments (try --help)\n");
    return 2;
}
