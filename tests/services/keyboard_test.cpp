// The keyboard buffer, getch's extended keys, Num Lock on the keypad, the timer.
#include <gtest/gtest.h>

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

TEST(Getch, ReadsNothingFromTheTerminalWhenStdinIsNotOne) {
    // No display open: getch falls back to the terminal, and under the test
    // runner standard input is not a terminal, so it must return at once.
    pc::power_on();
    host::install(nullptr);
    EXPECT_EQ(getch(), 0);
}

}  // namespace
