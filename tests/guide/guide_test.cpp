// HACKING.md's worked example, as the guide shows it.
#include <gtest/gtest.h>

#include "board/board.h"
#include "graphics/graphics.h"
#include "input/start_hole.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "state/game_state.h"
#include "tests/display/screen_test.h"

namespace {

TEST(HackingGuide, WorkedExampleRuns) {
#include "hacking_example.inc"
}

}  // namespace
