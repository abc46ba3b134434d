// Ending a run from outside: SIGTERM, SIGINT and SIGHUP at every kind of
// wait end it cleanly and then with the signal's own status, and an X server that goes away ends it at once
// with a message rather than spinning in the destructors exit() runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "x_display.h"

using ::testing::HasSubstr;

namespace {

using Clock = std::chrono::steady_clock;

int ms_since(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Reads what is there from fd into out, waiting up to timeout_ms for the
// first bytes; false at end of file or time-out.
bool read_some(int fd, std::string& out, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    out.append(buf, static_cast<size_t>(n));
    return true;
}

// A program run with its standard output and error read back.
class Child {
   public:
    // ignored: a signal the program starts with ignored, as nohup does.
    bool start(const std::vector<std::string>& args, const std::string& display, int ignored = 0) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            // No key from the terminal the tests were started from.
            int none = open("/dev/null", O_RDONLY);
            if (none >= 0) dup2(none, STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[0]);
            close(err[0]);
            setenv("DISPLAY", display.c_str(), 1);
            // Run from a script in the background, this test may itself
            // ignore SIGINT; a program started from a terminal does not.
            signal(SIGINT, SIG_DFL);
            if (ignored) signal(ignored, SIG_IGN);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        return pid_ > 0;
    }

    // True once the program has printed this line.
    bool printed(const std::string& line, int timeout_ms) {
        Clock::time_point start = Clock::now();
        while (stdout_.find(line + "\n") == std::string::npos) {
            int left = timeout_ms - ms_since(start);
            if (left <= 0 || !read_some(out_, stdout_, left)) return false;
        }
        return true;
    }

    void send(int sig) { kill(pid_, sig); }

    // Its exit status (128 + the signal that ended it), or -1 when it was
    // still running after timeout_ms.
    int exit_status(int timeout_ms) {
        Clock::time_point start = Clock::now();
        int st = 0;
        while (waitpid(pid_, &st, WNOHANG) != pid_) {
            if (ms_since(start) > timeout_ms) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        while (read_some(out_, stdout_, 0)) {
        }
        while (read_some(err_, stderr_, 0)) {
        }
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }

    const std::string& out() const { return stdout_; }
    const std::string& err() const { return stderr_; }

    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }

   private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string stdout_, stderr_;
};

// An X server of the test's own, to be stopped under the program.
class PrivateXvfb {
   public:
    // Xvfb reports the display number it took on the pipe (-displayfd).
    bool start() {
        int number[2];
        if (pipe(number) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(number[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        std::string text;
        while (text.find('\n') == std::string::npos && read_some(number[0], text, 5000)) {
        }
        close(number[0]);
        if (text.find('\n') == std::string::npos) return false;
        display_ = ":" + text.substr(0, text.find('\n'));
        return true;
    }
    const std::string& display() const { return display_; }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~PrivateXvfb() { stop(); }

   private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(EndingFromOutside, ASignalEndsTheRunAtEveryKindOfWait) {
    const struct {
        const char* wait;
        int sig;
        bool click_first;  // a click's release is held back in the queue, before the quit
    } cases[] = {{"poll", SIGTERM, false}, {"delay", SIGTERM, false}, {"getch", SIGINT, false},
                 {"blink", SIGINT, false}, {"delay", SIGTERM, true},  {"poll", SIGHUP, false},
                 {"delay", SIGHUP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wait) + ", signal " + std::to_string(c.sig) +
                     (c.click_first ? ", after a click" : ""));
        Child program;
        ASSERT_TRUE(program.start({WAIT_TOOL, c.wait}, std::getenv("DISPLAY")));
        ASSERT_TRUE(program.printed("open", 5000)) << program.err();
        if (c.click_first) {
            unsigned long id = xdisplay::find_window("Zarnel Game");
            ASSERT_NE(id, 0u);
            ASSERT_TRUE(xdisplay::xdotool("mousemove --window " + std::to_string(id) + " 100 100 click 1"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // well inside the wait
        program.send(c.sig);
        EXPECT_EQ(program.exit_status(3000), 128 + c.sig) << program.err();
        EXPECT_THAT(program.out(), HasSubstr("ended\n"))
            << "the run did not wind down the way the game's does";
    }
}

// A signal ignored when the program started (nohup, a background job of a
// script) stays ignored; the others still end it.
TEST(EndingFromOutside, ASignalIgnoredAtStartStaysIgnored) {
    for (int sig : {SIGHUP, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        Child program;
        ASSERT_TRUE(program.start({WAIT_TOOL, "poll"}, std::getenv("DISPLAY"), sig));
        ASSERT_TRUE(program.printed("open", 5000)) << program.err();
        program.send(sig);
        EXPECT_EQ(program.exit_status(500), -1) << "ended by an ignored signal";
        program.send(SIGTERM);
        EXPECT_EQ(program.exit_status(3000), 128 + SIGTERM) << program.err();
    }
}

TEST(EndingFromOutside, ALostDisplayEndsTheProgramAtOnceWithAMessage) {
    for (const char* wait : {"poll", "blink"}) {
        SCOPED_TRACE(wait);
        PrivateXvfb server;
        ASSERT_TRUE(server.start()) << "Xvfb did not start";
        Child program;
        ASSERT_TRUE(program.start({WAIT_TOOL, wait}, server.display()));
        ASSERT_TRUE(program.printed("open", 5000)) << program.err();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        server.stop();
        EXPECT_EQ(program.exit_status(5000), 1)
            << "still running (or ended otherwise) after the X server went away";
        EXPECT_EQ(program.err(), "Zarnel Game: lost the connection to the display\n");
    }
}

}  // namespace
