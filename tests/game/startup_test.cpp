// Start-up: the title screen, and the failure path of a machine without a
// display, run as the real program: with no terminal, and on a terminal in
// the foreground and in the background.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game_internal.h"
#include "tests/game/game_script.h"

using namespace game_test;

namespace {

TEST(StartUp, ShowsTheTitleForFourSeconds) {
    script::ScriptHost h;
    EXPECT_EQ(script::run(h, start_up), script::Outcome::Returned);
    EXPECT_GE(h.clock(), 4000u);
    EXPECT_LT(h.clock(), 4100u);
    // "Zarnel Game" in white, centred on (319, 119), and nothing else.
    int white = screen_test::count_in(0, 0, 639, 479, WHITE);
    int title = screen_test::count_in(midx - 200, midy - 150, midx + 200, midy - 90, WHITE);
    EXPECT_GT(title, 500);
    EXPECT_EQ(white, title);
    int left = 639, right = 0;
    for (int y = midy - 150; y <= midy - 90; y++)
        for (int x = 0; x < 640; x++)
            if (pixel(x, y) == WHITE) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR((left + right) / 2, midx, 4);
}

// Runs a shell command and returns its standard output and exit status.
std::string run_process(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int rc = pclose(p);
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

TEST(StartUp, WithoutADisplayThePlayerIsToldWhyAndTheProgramExitsWithStatusOne) {
    int status = 0;
    std::string out = run_process("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " ZARNEL_PROGRAM
                                  " < /dev/null 2>/dev/null",
                                  status);
    EXPECT_EQ(status, 1);
    const std::string first = "Graphics error: ";
    ASSERT_EQ(out.compare(0, first.size(), first), 0) << out;
    size_t line_end = out.find('\n');
    ASSERT_NE(line_end, std::string::npos) << out;
    EXPECT_NE(out.substr(0, line_end).find("display"), std::string::npos) << "says what is missing: " << out;
    // Standard input is no terminal: nothing to wait for, and the prompt's line is ended.
    EXPECT_EQ(out.substr(line_end + 1), "Press any key to halt:\n");

    // Standard error, kept apart, gets the reason too; once where both go to one place.
    std::string errors = run_process("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " ZARNEL_PROGRAM
                                     " < /dev/null 2>&1 >/dev/null",
                                     status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "zarnel: " + out.substr(0, line_end + 1));
    std::string both = run_process(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " ZARNEL_PROGRAM " < /dev/null 2>&1", status);
    EXPECT_EQ(both, out);
}

// Help and version that cannot be written are a failure, and say so.
TEST(StartUp, AFailedWriteOfHelpOrVersionSaysWhy) {
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {ZARNEL_PROGRAM " --help 2>&1 >/dev/full",
         "zarnel: cannot write the output: No space left on device\n"},
        {ZARNEL_PROGRAM " --version 2>&1 >&-", "zarnel: cannot write the output: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        int status = 0;
        EXPECT_EQ(run_process(c.command, status), c.message);
        EXPECT_EQ(status, 1);
    }
}

// The program on a terminal of its own (a pseudo-terminal), in its
// foreground or, like a job started with & from an interactive shell, in
// the background. Holds the terminal's other end.
class OnATerminal {
   public:
    explicit OnATerminal(bool background) {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ != 0) return;
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
        if (!background) {
            execl(ZARNEL_PROGRAM, ZARNEL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        // This process (the session's leader) keeps the foreground; the
        // program runs in a process group of its own, as a shell's job does.
        pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            execl(ZARNEL_PROGRAM, ZARNEL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(job, job);
        int st = 0;
        // WUNTRACED: a job stopped for touching the terminal counts as an end (status 200).
        waitpid(job, &st, WUNTRACED);
        if (WIFSTOPPED(st)) {
            kill(job, SIGKILL);
            _exit(200);
        }
        _exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
    }
    ~OnATerminal() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // Reads what the program wrote until text appears or timeout_ms pass.
    bool shows(const std::string& text, int timeout_ms) {
        for (int waited = 0; output_.find(text) == std::string::npos; waited += 50) {
            if (waited >= timeout_ms) return false;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[512];
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) output_.append(buf, static_cast<size_t>(n));
            }
        }
        return true;
    }
    void type(const char* keys) { ASSERT_GT(write(master_, keys, std::strlen(keys)), 0); }
    // Its exit status, or -1 when it is still running after timeout_ms.
    int status(int timeout_ms) {
        for (int waited = 0;; waited += 20) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                ended_ = true;
                shows("\x01", 100);  // what is left to read
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            if (waited >= timeout_ms) return -1;
            usleep(20000);
        }
    }
    const std::string& output() const { return output_; }
    int terminal() const { return master_; }

   private:
    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    std::string output_;
};

TEST(StartUp, WithoutADisplayOnATerminalTheKeyIsAwaitedOnlyInTheForeground) {
    {
        SCOPED_TRACE("foreground: waits for the key, then ends the line");
        OnATerminal t(false);
        ASSERT_TRUE(t.shows("Press any key to halt:", 10000)) << t.output();
        usleep(300000);
        EXPECT_EQ(t.status(0), -1) << "did not wait for the key";
        t.type("k");
        EXPECT_EQ(t.status(5000), 1);
        EXPECT_NE(t.output().find("Press any key to halt:\r\n"), std::string::npos) << t.output();
    }
    {
        SCOPED_TRACE("foreground, Ctrl-C during the wait: the terminal's modes come back");
        OnATerminal t(false);
        ASSERT_TRUE(t.shows("Press any key to halt:", 10000)) << t.output();
        usleep(100000);
        t.type("\x03");
        EXPECT_EQ(t.status(5000), 128 + SIGINT);
        termios modes{};
        ASSERT_EQ(tcgetattr(t.terminal(), &modes), 0);
        EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
    }
    {
        SCOPED_TRACE("background: neither waits nor stops for the terminal");
        OnATerminal t(true);
        EXPECT_EQ(t.status(10000), 1) << t.output();
        EXPECT_NE(t.output().find("Press any key to halt:\r\n"), std::string::npos) << t.output();
    }
}

}  // namespace
