// The zarnel program's options: the parser's results, and the program run as
// a process with no display (help, version and errors never open one).
#include "app/options.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Checks the command line at two levels. Accepted settings go straight through options::parse by
// way of parsed(), while usage, version and error output come from the real binary, started by
// run_zarnel(), which returns its exit status and both streams as a run_result. The two tables
// feed loops, so covering another command line means adding a row. environ is declared here
// because POSIX leaves that to the program; the child's environment is a filtered copy of it.
extern char** environ;

namespace {

// One accepted command line, without the program name. A scale of 0 stands for no --scale given,
// and speak has a default so that rows can leave it out.
struct parse_case {
    std::vector<const char*> args;
    bool fullscreen;
    int scale;
    bool speak = false;
};

const parse_case good_cases[] = {
    {{}, false, 0},
    {{"--fullscreen"}, true, 0},
    {{"--scale", "2"}, false, 2},
    {{"--scale=3", "--fullscreen"}, true, 3},
    {{"--scale", "1", "--scale", "32"}, false, 32},  // the last one counts
    {{"--speak", "--scale=2"}, false, 2, true},
};

// Puts a program name in front, as argv[0], in its own copy of args, so the table row stays
// unchanged: {"--scale", "2"} is parsed with a count of 3. The array has no closing null pointer,
// so the count alone marks its end.
options::Options parsed(std::vector<const char*> args, bool& ok, std::string& error) {
    args.insert(args.begin(), "zarnel");
    options::Options o;
    ok = options::parse(static_cast<int>(args.size()), args.data(), o, error);
    return o;
}

TEST(Options, WindowSettingsAreRead) {
    for (const parse_case& c : good_cases) {
        bool ok = false;
        std::string error;
        options::Options o = parsed(c.args, ok, error);
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(o.fullscreen, c.fullscreen);
        EXPECT_EQ(o.scale, c.scale);
        EXPECT_EQ(o.speak, c.speak);
        EXPECT_FALSE(o.help || o.version);
    }
}

// --help and --version go with good window settings, and --help wins.
TEST(Options, HelpAndVersionTakeThePlaceOfTheGame) {
    bool ok = false;
    std::string error;
    options::Options o = parsed({"--scale", "2", "--help"}, ok, error);
    EXPECT_TRUE(ok && o.help && !o.version) << error;
    o = parsed({"--version", "--fullscreen"}, ok, error);
    EXPECT_TRUE(ok && o.version && !o.help) << error;
    o = parsed({"--version", "-h"}, ok, error);
    EXPECT_TRUE(ok && o.help && !o.version) << error;
}

// A status of -1 means no normal exit, either because the spawn failed or a signal ended the
// child; real exit codes run from 0 to 255.
struct run_result {
    int status = -1;
    std::string out, err;
};

// Returns an empty string for a file that is empty or cannot be opened.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the program with no display in its environment: had it tried to open
// one, it would end with status 1 and a "no display" message.
run_result run_zarnel(const std::vector<std::string>& args) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir_template[] = "/tmp/zarnel-options-XXXXXX";
    std::string dir = mkdtemp(dir_template);
    std::string out = dir + "/out", err = dir + "/err";
    posix_spawn_file_actions_t files;
    // The streams go to files, not pipes, because the parent waits before it reads: a full pipe
    // would block the child while the parent sat in waitpid.
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        std::string v = *e;
        // rfind from position 0 matches only at the start, and the '=' keeps longer variable names
        // from matching.
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("SDL_VIDEODRIVER=", 0) == 0)
            continue;
        env.push_back(v);
    }
    // These pointers refer into the strings of env and all, so neither vector may change between
    // here and the spawn.
    std::vector<char*> envp, argv;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> all = {ZARNEL_BIN};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    run_result r;
    if (posix_spawn(&pid, ZARNEL_BIN, &files, nullptr, argv.data(), envp.data()) == 0) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    r.out = slurp(out);
    r.err = slurp(err);
    // rmdir removes only an empty directory, so both files go first.
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(dir.c_str());
    return r;
}

TEST(Options, HelpPrintsTheUsageAndEnds) {
    for (const char* opt : {"--help", "-h"}) {
        run_result r = run_zarnel({opt});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, options::usage());
        // The comparison above would still pass if usage() itself were wrong, so its opening words
        // are checked separately.
        EXPECT_EQ(r.out.rfind("Usage: zarnel", 0), 0u);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Options, VersionPrintsTheProjectsNameAndVersion) {
    run_result r = run_zarnel({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("zarnel ") + PROJECT_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

struct error_case {
    std::vector<std::string> args;
    const char* line;
};

// Values 0 and 33 sit just outside the range, and the twenty nines overflow a 64-bit integer. The
// rows mixing --bogus with --help show that an error wins in either order. In the last row the
// newline is printed as '?', which keeps the message on one line.
const error_case error_cases[] = {
    {{"--bogus"}, "zarnel: unknown option '--bogus'"},
    {{"-x"}, "zarnel: unknown option '-x'"},
    {{"play"}, "zarnel: unexpected argument 'play'"},
    {{"--scale"}, "zarnel: option '--scale' needs a value"},
    {{"--scale", "0"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '0'"},
    {{"--scale", "33"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '33'"},
    {{"--scale=-2"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '-2'"},
    {{"--scale", "2x"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '2x'"},
    {{"--scale", ""}, "zarnel: option '--scale' wants a whole number from 1 to 32, not ''"},
    {{"--scale", "99999999999999999999"},
     "zarnel: option '--scale' wants a whole number from 1 to 32, not '99999999999999999999'"},
    {{"--fullscreen=yes"}, "zarnel: option '--fullscreen' takes no value"},
    {{"--help=me"}, "zarnel: option '--help' takes no value"},
    {{"--speak=loud"}, "zarnel: option '--speak' takes no value"},
    // Whatever stands beside --help or --version is read like any argument.
    {{"--version", "extra"}, "zarnel: unexpected argument 'extra'"},
    {{"--help", "--bogus"}, "zarnel: unknown option '--bogus'"},
    {{"--bogus", "--help"}, "zarnel: unknown option '--bogus'"},
    {{"-h", "--scale", "0"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '0'"},
    {{"--scale", "2\nx"}, "zarnel: option '--scale' wants a whole number from 1 to 32, not '2?x'"},
};

// One line saying what was wrong, then the usage, all on standard error.
TEST(Options, ABadCommandLineGivesOneLineAndTheUsageWithStatus2) {
    for (const error_case& c : error_cases) {
        // Names the failing row, since all rows share one loop.
        SCOPED_TRACE(c.line);
        run_result r = run_zarnel(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.line) + "\n" + options::usage());
    }
}

}  // namespace
