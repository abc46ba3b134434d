// What the window says aloud as the screen changes, made from the lines a
// person reads (platform/screen_lines.h) and the open wait's offer
// (platform/offer.h), the way a screen reader speaks a live region.
//
// A new screen is read whole: the screen was cleared and fewer than half of
// its lines were there before (the next turn's board, which keeps most of
// its lines, is no new screen). Otherwise only the lines that were not
// there before are read. Either way the prompt comes last, and the
// commands in words whenever the offer is not the one last spoken; nothing
// at all when nothing a reader hears has changed (a blinking peg).
//
// Plain data in fixed buffers, nothing allocated; it speaks nothing itself.
#pragma once

#include <cstdint>

#include "platform/offer.h"
#include "platform/screen_lines.h"

namespace speech {

constexpr int MAX_UTTERANCE = 4096;

class Narration {
   public:
    // What to say for the screen now ("" for nothing); clearings is
    // screen_text::clearings(). The text lives until the next call.
    const char* next(const screen_lines::Reading& now, const offer::Table* open, uint32_t clearings);
    // What to say once the program has ended.
    static const char* ended() { return "The game has ended."; }

   private:
    screen_lines::Reading last_{};
    const offer::Table* last_offer_ = nullptr;
    uint32_t last_clearings_ = 0;
    bool spoken_ = false;
    char text_[MAX_UTTERANCE + 1] = "";
};

}  // namespace speech
