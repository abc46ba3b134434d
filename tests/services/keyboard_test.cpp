// The keyboard buffer, getch's extended keys, Num Lock on the keypad, the timer.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/conio.h"
#include "services/keyboard.h"
#include "services/mouse.h"

namespace {

TEST(KeyboardBuffer, HoldsSixteenKeystrokesAndDropsTheRest) {
    pc::power_on();
    for (int i = 0; i < 20; i++) pc::key_push(static_cast<uint8_t>('a' + i), 0);
    EXPECT_EQ(pc::keyboard.count, pc::KEY_BUFFER_SIZE);
    std::string read;
    while (pc::key_waiting()) read += static_cast<char>(pc::key_pop().ch);
    EXPECT_EQ(read, "abcdefghijklmnop");
}

TEST(KeyboardBuffer, WrapsAroundTheRing) {
    pc::power_on();
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < 10; i++) ASSERT_TRUE(pc::key_push(static_cast<uint8_t>('0' + i), 0));
        for (int i = 0; i < 10; i++) ASSERT_EQ(pc::key_pop().ch, '0' + i);
    }
    EXPECT_FALSE(pc::key_waiting());
}

TEST(Getch, KeyWithoutCharacterGivesZeroThenScanCode) {
    script::ScriptHost host;
    host.extended(pc::SCAN_F1).key('a');
    std::vector<int> got;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        got.push_back(getch());
        EXPECT_TRUE(kbhit()) << "the scan code is still to be read";
        got.push_back(getch());
        got.push_back(getch());
    });
    EXPECT_EQ(got, (std::vector<int>{0, pc::SCAN_F1, 'a'}));
}

TEST(Kbhit, NeverRemovesTheKeystroke) {
    script::ScriptHost host;
    host.key('z');
    int first = 0, second = 0, ch = 0;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        while (!kbhit()) {
        }
        first = kbhit();
        second = kbhit();
        ch = getch();
    });
    EXPECT_NE(first & 0xFF, 0);
    EXPECT_NE(second & 0xFF, 0);
    EXPECT_EQ(ch, 'z');
}

struct KeypadCase {
    bool num_lock;
    char key;
    int first, second;  // what two getch calls give (second only for cursor keys)
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << "key " << c.key << (c.num_lock ? " with" : " without") << " Num Lock";
}

class KeypadNumLock : public ::testing::TestWithParam<KeypadCase> {};

TEST_P(KeypadNumLock, DigitsOnlyWhileOurNumLockBitIsSet) {
    const KeypadCase c = GetParam();
    script::ScriptHost host;
    host.keypad(c.key);
    int first = -1, second = -1;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        if (c.num_lock) numlock_on();
        first = getch();
        if (first == 0) second = getch();
    });
    EXPECT_EQ(first, c.first);
    if (c.first == 0) {
        EXPECT_EQ(second, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadNumLock,
                         ::testing::Values(KeypadCase{true, '9', '9', 0}, KeypadCase{true, '1', '1', 0},
                                           KeypadCase{true, '5', '5', 0},
                                           KeypadCase{false, '9', 0, pc::SCAN_PGUP},
                                           KeypadCase{false, '7', 0, pc::SCAN_HOME},
                                           KeypadCase{false, '4', 0, pc::SCAN_LEFT}));

TEST(NumLock, SetsOnlyItsBit) {
    pc::power_on();
    pc::keyboard.flags = 0x03;  // both shift keys held
    numlock_on();
    EXPECT_EQ(pc::keyboard.flags, 0x23);
    numlock_on();
    EXPECT_EQ(pc::keyboard.flags, 0x23);
}

TEST(FlushKb, DiscardsEveryWaitingKeyAndReturnsWhenNoneWaits) {
    script::ScriptHost host;
    int after = -1;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        pc::key_push('a', 0);
        pc::key_push(0, pc::SCAN_UP);
        pc::key_push('b', 0);
        flush_kb();
        after = kbhit();
        flush_kb();
    });
    EXPECT_EQ(after, 0);
}

TEST(Delay, CostsVirtualTimeOnlyOnTheScriptHost) {
    script::ScriptHost host;
    uint32_t before = 0, after = 0;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        before = host.clock();
        delay(4000);
        after = host.clock();
    });
    EXPECT_EQ(after - before, 4000u);
}

// Standard input taken over by a pipe for the life of the object, so that a
// test of the terminal fallback never reads the terminal the suite was
// started from; what the pipe still holds is readable afterwards.
class PipeAsStdin {
   public:
    explicit PipeAsStdin(const char* contents) {
        saved_ = dup(STDIN_FILENO);
        if (pipe(ends_) != 0) return;
        ssize_t len = static_cast<ssize_t>(std::strlen(contents));
        ok_ = saved_ >= 0 && write(ends_[1], contents, static_cast<size_t>(len)) == len &&
              dup2(ends_[0], STDIN_FILENO) == STDIN_FILENO;
    }
    ~PipeAsStdin() {
        if (saved_ >= 0) dup2(saved_, STDIN_FILENO);
        for (int fd : {saved_, ends_[0], ends_[1]})
            if (fd >= 0) close(fd);
    }
    bool ok() const { return ok_; }
    // What is left in the pipe, without waiting for more.
    std::string left() {
        close(ends_[1]);
        ends_[1] = -1;
        std::string out;
        char buf[64];
        for (ssize_t n; (n = read(ends_[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        return out;
    }

   private:
    int saved_ = -1;
    int ends_[2] = {-1, -1};
    bool ok_ = false;
};

TEST(Getch, ReadsNothingFromStandardInputWhenItIsNoTerminal) {
    // No display open: getch falls back to the terminal; standard input is
    // a pipe with a key in it, which is no terminal, so getch returns at once
    // and leaves the key where it was. (On a real terminal, in its
    // foreground and in the background: tests/game/startup_test.cpp.)
    PipeAsStdin in("k");
    ASSERT_TRUE(in.ok());
    pc::power_on();
    host::install(nullptr);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(in.left(), "k");
}

TEST(Clrscr, LeavesTheTerminalAsItWas) {
    // At the end the program's screen, the window, is gone; the terminal it
    // was started from keeps what was on it, and what the program printed
    // there last (a saved picture's path) is shown, not wiped.
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    ASSERT_EQ(dup2(slave, STDOUT_FILENO), STDOUT_FILENO);
    std::fputs("picture saved\n", stdout);
    clrscr();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(slave);
    std::string shown;
    char buf[64];
    for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 100) > 0;) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        shown.append(buf, static_cast<size_t>(n));
    }
    close(master);
    EXPECT_EQ(shown, "picture saved\r\n");
}

}  // namespace
