// Tests of zarnel-solver as a program: JSON lines, bad lines, exit status, --reachable, --stats, --help.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// Runs the tool with `args`, feeding `input` on standard input.
run_result run_tool(const std::string& args, const std::string& input = "") {
    char path[] = "/tmp/zarnel-solver-test-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    ssize_t written = write(fd, input.data(), input.size());
    EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
    close(fd);
    std::string cmd = std::string("'") + ZARNEL_SOLVER_BIN + "' " + args + " < " + path + " 2>/dev/null";
    run_result r;
    FILE* p = popen(cmd.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int raw = pclose(p);
    unlink(path);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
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
     R"j({"position":"xxxx","error":"expected 15 characters (x for a peg, o for an empty hole), got 4"})j"},
    {"oxxxxxxxxxxxxxxx",
     R"j({"position":"oxxxxxxxxxxxxxxx","error":"expected 15 characters (x for a peg, o for an empty hole), got 16"})j"},
    {"oxxxxxxXxxxxxxx",
     R"j({"position":"oxxxxxxXxxxxxxx","error":"character 8 is 'X', expected x (peg) or o (empty hole)"})j"},
    {"oxxxxxxxxxxxxx\"",
     R"j({"position":"oxxxxxxxxxxxxx\"","error":"character 15 is '\"', expected x (peg) or o (empty hole)"})j"},
    {"oxxxxxxxxxxxxx\xff",
     R"j({"position":"oxxxxxxxxxxxxx\ufffd","error":"character 15 is byte 0xff, expected x (peg) or o (empty hole)"})j"},
    {"ooooooooooooooo", R"j({"position":"ooooooooooooooo","error":"the board has no peg"})j"},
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

TEST(SolverTool, BlankAndCrlfLinesAndExitStatus) {
    run_result r = run_tool("", "\n  \nxxxxxxxxxxxoxxx\r\n\n\txxxxxxxoxxxxxxx\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(
        r.lines[0].rfind(
            R"j({"position":"xxxxxxxxxxxoxxx","pegs":14,"solvable":1,"no_jump":0,"hint":"644","sets":50,)j",
            0),
        0u);
    EXPECT_NE(r.lines[1].find(R"j("error":"expected 15 characters)j"), std::string::npos);  // the tab counts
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

}  // namespace
