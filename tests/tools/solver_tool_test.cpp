// Tests of zarnel-solver as a program: JSON lines, bad lines, exit status, --reachable, --stats, --help.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct run_result {
    std::vector<std::string> lines;
    int status = -1;
};

run_result run_tool_command(const std::string& cmd);

// Runs the tool with `args`, feeding `input` on standard input.
run_result run_tool(const std::string& args, const std::string& input = "") {
    char path[] = "/tmp/zarnel-solver-test-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    ssize_t written = write(fd, input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
    close(fd);
    run_result r =
        run_tool_command(std::string("'") + ZARNEL_SOLVER_BIN + "' " + args + " < " + path + " 2>/dev/null");
    unlink(path);
    return r;
}

// Runs a shell command, reading back its standard output by lines.
run_result run_tool_command(const std::string& cmd) {
    run_result r;
    FILE* p = popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// Runs a bash script with $TOOL naming the tool; returns what the script
// writes on its standard output (the lines) and its exit status.
run_result run_script(const std::string& script) {
    char path[] = "/tmp/zarnel-solver-script-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    std::string text = "set -u\nTOOL='" + std::string(ZARNEL_SOLVER_BIN) + "'\n" + script;
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    run_result r = run_tool_command(std::string("bash ") + path);
    unlink(path);
    return r;
}

struct line_case {
    const char* input;
    const char* output;
};

// Whole output lines for short positions and for every kind of bad line.
const line_case line_cases[] = {
    {"oooooooxooxoxxo",
     R"j({"position":"oooooooxooxoxxo","pegs":4,"solvable":1,"no_jump":0,"hint":"644","sets":1,"tally":3,)j"
     R"j("solutions":[[[6,4,4,4,2,4],[0,4,2,4,4,4],[4,4,3,3,2,2]]],"exhaustive":1})j"},
    {"ooooooooxxxooxx",
     R"j({"position":"ooooooooxxxooxx","pegs":5,"solvable":0,"no_jump":0,"hint":null,"sets":0,"tally":0,)j"
     R"j("solutions":[],"exhaustive":1})j"},
    {"xooooooooooooox",
     R"j({"position":"xooooooooooooox","pegs":2,"solvable":0,"no_jump":1,"hint":null,"sets":0,"tally":0,)j"
     R"j("solutions":[],"exhaustive":0})j"},
    {"ooooooooooooxoo",
     R"j({"position":"ooooooooooooxoo","pegs":1,"solvable":1,"no_jump":1,"hint":null,"sets":1,"tally":0,)j"
     R"j("solutions":[[]],"exhaustive":1})j"},
    {"xxxx",
     R"j({"line":5,"position":"xxxx","error":"expected 15 characters (x for a peg, o for an empty hole), got 4"})j"},
    {"oxxxxxxxxxxxxxxx",
     R"j({"line":6,"position":"oxxxxxxxxxxxxxxx","error":"expected 15 characters (x for a peg, o for an empty hole), got 16"})j"},
    {"oxxxxxxXxxxxxxx",
     R"j({"line":7,"position":"oxxxxxxXxxxxxxx","error":"character 8 is 'X', expected x (peg) or o (empty hole)"})j"},
    {"oxxxxxxxxxxxxx\"",
     R"j({"line":8,"position":"oxxxxxxxxxxxxx\"","error":"character 15 is '\"', expected x (peg) or o (empty hole)"})j"},
    {"oxxxxxxxxxxxxx\xff",
     R"j({"line":9,"position":"oxxxxxxxxxxxxx\ufffd","error":"character 15 is byte 0xff (not UTF-8), expected x (peg) or o (empty hole)"})j"},
    {"ooooooooooooooo", R"j({"line":10,"position":"ooooooooooooooo","error":"the board has no peg"})j"},
    // Lengths and places count characters: é is one, however many bytes.
    {"oxxxxxxxxxxxxx\xc3\xa9",
     R"j({"line":11,"position":"oxxxxxxxxxxxxxé","error":"character 15 is U+00E9, expected x (peg) or o (empty hole)"})j"},
    {"oxxxxxxxxxxxxxx\xc3\xa9",
     R"j({"line":12,"position":"oxxxxxxxxxxxxxxé","error":"expected 15 characters (x for a peg, o for an empty hole), got 16"})j"},
    {"oxxxxxxxxxxxxx\t",
     R"j({"line":13,"position":"oxxxxxxxxxxxxx\u0009","error":"character 15 is U+0009, expected x (peg) or o (empty hole)"})j"},
    {"",
     R"j({"line":14,"position":"","error":"expected 15 characters (x for a peg, o for an empty hole), got a blank line"})j"},
    // An error echoes the first 32 characters of a longer line.
    {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
     R"j({"line":15,"position":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...","error":"expected 15 characters (x for a peg, o for an empty hole), got 40"})j"},
};

TEST(SolverTool, OneJsonLinePerPositionOrError) {
    std::string input;
    for (const line_case& c : line_cases) input += std::string(c.input) + "\n";
    run_result r = run_tool("", input);
    ASSERT_EQ(r.lines.size(), std::size(line_cases));
    for (size_t i = 0; i < r.lines.size(); ++i) EXPECT_EQ(r.lines[i], line_cases[i].output) << i;
    EXPECT_EQ(r.status, 1);
}

TEST(SolverTool, ApexEmptyBoardGivesTheHintAndTheFirstSet) {
    run_result r = run_tool("", "oxxxxxxxxxxxxxx\n");
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& j = r.lines[0];
    EXPECT_EQ(j.rfind(R"j({"position":"oxxxxxxxxxxxxxx","pegs":14,"solvable":1,"no_jump":0,"hint":"220",)j"
                      R"j("sets":27,"tally":13,"solutions":[[[2,2,3,1,4,0],[6,2,4,2,2,2],[4,0,5,1,6,2],)j"
                      R"j([1,3,2,2,3,1],[7,3,6,2,5,1],[4,4,3,3,2,2],[3,1,2,2,1,3],[0,4,1,3,2,2],)j"
                      R"j([6,4,5,3,4,2],[5,1,4,2,3,3],[2,2,3,3,4,4],[2,4,4,4,6,4],[8,4,6,4,4,4]],)j"
                      R"j([[2,2,3,1,4,0],[6,2,4,2,2,2],[4,0,5,1,6,2],[7,3,6,2,5,1],[1,3,2,2,3,1],)j",
                      0),
              0u)
        << j;
    EXPECT_NE(j.find(R"j(,[[6,2,5,1,4,0],)j"), std::string::npos);  // set 26 begins there
    EXPECT_NE(j.find(R"j(]]],"exhaustive":1})j"), std::string::npos);
}

// Blank lines are answered too, so that answer k is always about line k.
TEST(SolverTool, BlankAndCrlfLinesAndExitStatus) {
    run_result r = run_tool("", "\n  \nxxxxxxxxxxxoxxx\r\n\n\txxxxxxxoxxxxxxx\n");
    ASSERT_EQ(r.lines.size(), 5u);
    const char* blank =
        R"j(","error":"expected 15 characters (x for a peg, o for an empty hole), got a blank line"})j";
    EXPECT_EQ(r.lines[0], std::string(R"j({"line":1,"position":")j") + blank);
    EXPECT_EQ(r.lines[1], std::string(R"j({"line":2,"position":"  )j") + blank);
    EXPECT_EQ(
        r.lines[2].rfind(
            R"j({"position":"xxxxxxxxxxxoxxx","pegs":14,"solvable":1,"no_jump":0,"hint":"644","sets":50,)j",
            0),
        0u);
    EXPECT_EQ(r.lines[3], std::string(R"j({"line":4,"position":")j") + blank);
    EXPECT_EQ(r.lines[4].rfind(
                  R"j({"line":5,"position":"\u0009xxxxxxxoxxxxxxx","error":"expected 15 characters)j", 0),
              0u);  // the tab counts
    EXPECT_EQ(r.status, 1);

    r = run_tool("", "xxxxxxxoxxxxxxx\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(
        r.lines[0].rfind(
            R"j({"position":"xxxxxxxoxxxxxxx","pegs":14,"solvable":1,"no_jump":0,"hint":"513","sets":28,)j",
            0),
        0u);
    EXPECT_EQ(r.status, 0);

    r = run_tool("", "");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.status, 0);
}

TEST(SolverTool, ReachableListsEachPositionInPlayOnce) {
    run_result r = run_tool("--reachable");
    EXPECT_EQ(r.status, 0);
    std::set<std::string> unique(r.lines.begin(), r.lines.end());
    EXPECT_EQ(unique.size(), r.lines.size());
    int two_or_more = 0;
    for (const std::string& p : r.lines) {
        ASSERT_EQ(p.find_first_not_of("xo"), std::string::npos) << p;
        ASSERT_EQ(p.size(), 15u);
        two_or_more += std::count(p.begin(), p.end(), 'x') >= 2;
    }
    EXPECT_EQ(two_or_more, 13920);
    ASSERT_GE(r.lines.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        std::string start(15, 'x');
        start[i] = 'o';
        EXPECT_EQ(r.lines[i], start);
    }
}

TEST(SolverTool, StatsGivesTheFiguresOverThePositionsInPlay) {
    run_result r = run_tool("--stats");
    EXPECT_EQ(r.status, 0);
    std::string all;
    for (const std::string& l : r.lines) all += l + "\n";
    for (const char* expected : {
             "Positions in play with two or more pegs: 13920\n",
             "  reported solvable:   4728\n",
             "  reported unsolvable: 9192\n",
             "    of which a solution exists that the narrow searches miss: 309\n",
             "  row order 41, column order 423, rotated board 21\n",
             "  (4, 0)        27  row order         13  27\n",
             "  (3, 3)        28  column order      13  28\n",
             "  (5, 3)        14  column order      13  14\n",
             "  (2, 4)        50  column order      13  278 (store full)\n",
             "  (6, 4)        50  column order      13  165 (store full)\n",
             "  (8, 4)         5  row order         13  5\n",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
}

// 64-bit FNV-1a of the lines, each ended by a newline, as the tool wrote them.
uint64_t digest(const std::vector<std::string>& lines) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const std::string& l : lines) {
        for (unsigned char c : l + "\n") h = (h ^ c) * 0x100000001b3ull;
    }
    return h;
}

// The answers over every position --reachable lists, and the --stats
// summary, byte for byte as the tool first gave them (their digests): a
// change to how the tool searches or writes may make it faster, never
// answer differently.
TEST(SolverTool, AnswersOverEveryPositionInPlayStayByteIdentical) {
    run_result reachable = run_tool("--reachable");
    ASSERT_EQ(reachable.status, 0);
    std::string input;
    for (const std::string& p : reachable.lines) input += p + "\n";
    run_result answers = run_tool("", input);
    EXPECT_EQ(answers.status, 0);
    EXPECT_EQ(answers.lines.size(), 13935u);
    EXPECT_EQ(digest(answers.lines), 0x01de86ff694f64edull);
    EXPECT_EQ(digest(run_tool("--stats").lines), 0x25fa2cdbc4dc1f13ull);
}

TEST(SolverTool, HelpAndBadArguments) {
    run_result r = run_tool("--help");
    EXPECT_EQ(r.status, 0);
    std::string all;
    for (const std::string& l : r.lines) all += l + "\n";
    for (const char* word : {"--reachable", "--stats", "exhaustive", "solutions", "hint"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
    EXPECT_EQ(run_tool("--bogus").status, 2);
    EXPECT_EQ(run_tool("--stats extra").status, 2);
}

// A 2 GB line, streamed through a pipe, goes through in little memory
// under a 200 MB limit: it is answered as too long with a short echo, and
// the lines after it are answered too. A reader that held the whole line
// would fail for memory long before its end.
TEST(SolverTool, AHugeLineIsAnsweredInLittleMemoryAndTheNextLinesToo) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory needs more address space than any sane
    // limit; its allocator refuses any one block over 200 MB instead.
    const char* limit = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:max_allocation_size_mb=200\" && ";
#else
    const char* limit = "ulimit -v 204800 && ";  // 200 MB of address space
#endif
    run_result r =
        run_script(std::string("{ head -c 2000000000 /dev/zero; printf '\\nxxxxxxxoxxxxxxx\\nxx'; } |\n") +
                   "  (" + limit + "exec \"$TOOL\") 2>&1\n");
    ASSERT_EQ(r.lines.size(), 3u);
    std::string nuls;
    for (int i = 0; i < 32; ++i) nuls += "\\u0000";
    EXPECT_EQ(r.lines[0], R"j({"line":1,"position":")j" + nuls +
                              R"j(...","error":"expected 15 characters (x for a peg, o for an empty hole), )j"
                              R"j(got a line of more than 4096 bytes"})j");
    EXPECT_EQ(r.lines[1].rfind(R"j({"position":"xxxxxxxoxxxxxxx","pegs":14,)j", 0), 0u) << r.lines[1];
    EXPECT_EQ(r.lines[2].rfind(R"j({"line":3,"position":"xx","error")j", 0), 0u) << r.lines[2];
    EXPECT_EQ(r.status, 1);
}

// The 4096-byte bound counts a line without its line break, LF or CR LF
// alike, and a byte-order mark is skipped at the very start of the input
// only (elsewhere it is a character like any other).
TEST(SolverTool, LineBoundLeavesOutCrLfAndAByteOrderMarkStartsTheInput) {
    const std::string bom = "\xEF\xBB\xBF", x4096(4096, 'x');
    run_result r = run_tool("", bom + "oxxxxxxxxxxxxxx\r\n" + bom + "oxxxxxxxxxxxxxx\n" + x4096 + "\r\n" +
                                    x4096 + "\n" + x4096 + "x\r\n" + x4096 + "x\n");
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0].rfind(R"j({"position":"oxxxxxxxxxxxxxx","pegs":14,)j", 0), 0u) << r.lines[0];
    EXPECT_EQ(r.lines[1].rfind(R"j({"line":2,"position":")j" + bom + R"j(oxxxxxxxxxxxxxx","error":)j", 0), 0u)
        << r.lines[1];
    const char *kept = "got 4096\"}", *dropped = "got a line of more than 4096 bytes\"}";
    const std::pair<int, const char*> endings[] = {{2, kept}, {3, kept}, {4, dropped}, {5, dropped}};
    for (auto [i, ending] : endings) {
        const std::string& l = r.lines[i];
        EXPECT_TRUE(l.size() > std::strlen(ending) &&
                    l.compare(l.size() - std::strlen(ending), std::string::npos, ending) == 0)
            << i << ": " << l;
    }
}

// A failed write ends the tool at once (the input never ends here, so a
// tool that went on would never finish), with status 1 and one line on
// standard error, except for a reader that went away, which is no error
// worth a word. Input that cannot be read ends it the same way.
TEST(SolverTool, AFailedWriteStopsAtOnceWithStatusOne) {
    const struct {
        const char* name;
        const char* script;
        const char* message;
    } cases[] = {
        {"full disk", "yes xxxxxxxoxxxxxxx 2>/dev/null | \"$TOOL\" 2>&1 >/dev/full; echo \"status $?\"",
         "zarnel-solver: cannot write the output: No space left on device"},
        {"closed output", "yes xxxxxxxoxxxxxxx 2>/dev/null | \"$TOOL\" 2>&1 >&-; echo \"status $?\"",
         "zarnel-solver: cannot write the output: Bad file descriptor"},
        {"--reachable, full disk", "\"$TOOL\" --reachable 2>&1 >/dev/full; echo \"status $?\"",
         "zarnel-solver: cannot write the output: No space left on device"},
        {"--help, full disk", "\"$TOOL\" --help 2>&1 >/dev/full; echo \"status $?\"",
         "zarnel-solver: cannot write the output: No space left on device"},
        {"unreadable input", "\"$TOOL\" </ 2>&1; echo \"status $?\"",
         "zarnel-solver: cannot read the input: Is a directory"},
        {"reader gone, SIGPIPE ignored",
         "err=$(mktemp); trap '' PIPE\n"
         "yes xxxxxxxoxxxxxxx 2>/dev/null | { \"$TOOL\" 2>\"$err\"; echo \"status $?\" >>\"$err\"; } | head "
         "-c 1 >/dev/null\n"
         "cat \"$err\"; rm -f \"$err\"",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run_result r = run_script(c.script);
        std::vector<std::string> expected;
        if (c.message) expected.push_back(c.message);
        expected.push_back("status 1");
        EXPECT_EQ(r.lines, expected);
    }
}

// Random bytes, lines of invalid UTF-8 of every kind among them: every
// output line is strict UTF-8 JSON, answer k is about line k, and an echo
// decodes the line the way Python's own decoder does (each invalid piece
// one U+FFFD).
TEST(SolverTool, InvalidUtf8BecomesReplacementCharactersInStrictJson) {
    char path[] = "/tmp/zarnel-solver-bytes-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string input =
        "oxxxxxxx\xc0\x80xxxxx\n"           // overlong NUL
        "oxxxxxxx\xed\xa0\x80xxxxx\n"       // surrogate U+D800
        "o\xf4\x90\x80\x80\n"               // above U+10FFFF
        "o\xf5\x80\x80\x80\xf8\xff\n"       // lead bytes that never start a character
        "o\xe2\x82\n"                       // cut short
        "o\xf0\x9f\x98\x80\xe2\x82\xac\n";  // valid four- and three-byte characters
    uint32_t seed = 12345;
    for (int i = 0; i < 2000000; ++i) {
        seed = seed * 1103515245u + 12345u;
        input += static_cast<char>(seed >> 23);
    }
    ASSERT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fd);
    const std::string checker = R"py(
import json, sys
lines = open(sys.argv[1], 'rb').read().split(b'\n')
if lines[-1] == b'': lines.pop()
out = sys.stdin.buffer.read().decode('utf-8', 'strict').split('\n')
assert out[-1] == '', 'the last line ends with a line break'
out.pop()
assert len(out) == len(lines), (len(out), len(lines))
for k, (line, answer) in enumerate(zip(lines, out), 1):
    j = json.loads(answer)
    if 'error' not in j: continue
    assert j['line'] == k, (k, j)
    if len(line) <= 4096:
        text = line[:-1] if line.endswith(b'\r') else line
        text = text.decode('utf-8', 'replace')
        assert j['position'] == text if len(text) <= 32 else j['position'] == text[:32] + '...', (k, j, text)
print('ok', len(out))
)py";
    std::string check_path = std::string(path) + ".py";
    {
        std::ofstream py(check_path);
        py << checker;
    }
    run_result r =
        run_script("\"$TOOL\" <" + std::string(path) + " | python3 " + check_path + " " + path + " 2>&1");
    unlink(path);
    unlink(check_path.c_str());
    ASSERT_EQ(r.lines.size(), 1u) << (r.lines.empty() ? "" : r.lines.back());
    EXPECT_EQ(r.lines[0].rfind("ok ", 0), 0u) << r.lines[0];

    // The table cases, as written.
    run_result t = run_tool("", input.substr(0, input.find("\n", input.find("\xf0\x9f")) + 1));
    ASSERT_EQ(t.lines.size(), 6u);
    EXPECT_EQ(t.lines[0].rfind(R"j({"line":1,"position":"oxxxxxxx\ufffd\ufffdxxxxx",)j", 0), 0u)
        << t.lines[0];
    EXPECT_EQ(t.lines[1].rfind(R"j({"line":2,"position":"oxxxxxxx\ufffd\ufffd\ufffdxxxxx",)j", 0), 0u)
        << t.lines[1];
    EXPECT_EQ(t.lines[2].rfind(R"j({"line":3,"position":"o\ufffd\ufffd\ufffd\ufffd",)j", 0), 0u)
        << t.lines[2];
    EXPECT_EQ(t.lines[3].rfind(R"j({"line":4,"position":"o\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd",)j", 0), 0u)
        << t.lines[3];
    EXPECT_EQ(t.lines[4].rfind(R"j({"line":5,"position":"o\ufffd",)j", 0), 0u) << t.lines[4];
    EXPECT_EQ(t.lines[5],
              "{\"line\":6,\"position\":\"o\xf0\x9f\x98\x80\xe2\x82\xac\",\"error\":"
              "\"expected 15 characters (x for a peg, o for an empty hole), got 3\"}");
}

TEST(SolverTool, VersionNamesTheProject) {
    run_result r = run_tool("--version");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind("zarnel-solver (zarnel) ", 0), 0u) << r.lines[0];
    EXPECT_GT(r.lines[0].size(), std::string("zarnel-solver (zarnel) ").size());
}

}  // namespace
