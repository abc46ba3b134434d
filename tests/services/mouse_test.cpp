// The mouse driver wrapper: the cursor flag, button bits, positions and limits.
#include <gtest/gtest.h>

#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "services/wait_reads.h"

namespace {

TEST(MouseCursor, ShowAndHideFollowTheDriversCounter) {
    script::ScriptHost host;
    std::vector<bool> seen;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        mouse mouse;
        mouse.reset();
        seen.push_back(pc::pointer_visible());  // hidden after reset
        mouse.show();
        seen.push_back(pc::pointer_visible());
        mouse.show();  // a second show does not need a second hide
        mouse.hide();
        seen.push_back(pc::pointer_visible());
        mouse.hide();  // hidden twice now: one show is not enough
        mouse.show();
        seen.push_back(pc::pointer_visible());
        mouse.show();
        seen.push_back(pc::pointer_visible());
    });
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_TRUE(host.pointer_shown()) << "the host is told about the last change";
}

TEST(MouseButtons, ReportsTheButtonBits) {
    script::ScriptHost host;
    host.press(pc::BUTTON_LEFT)
        .release()
        .wait(20)
        .press(pc::BUTTON_RIGHT)
        .release()
        .wait(20)
        .press(3)
        .release();
    std::vector<int> seen;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        mouse mouse;
        const wait_reads wait(reads::button);
        int last = 0;
        for (int i = 0; i < 200 && seen.size() < 6; i++) {
            int b = mouse.button();
            if (b != last) seen.push_back(b);
            last = b;
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 0, 3, 0}));
}

// A key that flush_kb throws away answered no wait: the press held through
// it (a command button's) is still spent at the next wait.
TEST(FlushKb, AKeyThrownAwayLeavesAHeldPressSpent) {
    script::ScriptHost host;
    int before = -1, after = -1;
    script::run(host, [&] {
        mouse mouse;
        buttons::set(pc::BUTTON_LEFT);
        {
            const wait_reads wait(reads::keys_and_button, held_press::answers_once);
            before = mouse.button();  // the press answers a command box
        }
        pc::key_push('x', 0);
        flush_kb();
        const wait_reads wait(reads::keys_and_button);
        after = mouse.button();
    });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(pc::keyboard.count, 0);
}

TEST(MousePosition, IsScreenPixelsClampedToTheLimits) {
    script::ScriptHost host;
    std::vector<std::pair<int, int>> seen;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        mouse mouse;
        mouse.reset();
        pc::mouse_move_to(700, -5);  // what a host reports for a pointer beyond the window
        seen.emplace_back(mouse.x(), mouse.y());
        mouse.rangex(200, 150);  // limits given in either order
        mouse.rangey(120, 300);
        seen.emplace_back(mouse.x(), mouse.y());
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(639, 0));
    EXPECT_EQ(seen[1], std::make_pair(200, 120));
}

TEST(MouseMovement, ReportsAChangeOnceAndKeepsTheNewPosition) {
    script::ScriptHost host;
    host.move_to(10, 20);
    std::vector<int> seen;
    int16_t last_x = 0, last_y = 0;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        mouse mouse;
        mouse.reset();
        mouse.MouseX = 320;
        mouse.MouseY = 240;
        seen.push_back(mouse.movement());  // the move is delivered by this poll
        seen.push_back(mouse.movement());
        last_x = mouse.MouseX;
        last_y = mouse.MouseY;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(last_x, 10);
    EXPECT_EQ(last_y, 20);
}

}  // namespace
