// The screen's texts to the page and its motion preference back.
#include "page_text.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/offer.h"
#include "platform/pc.h"
#include "platform/screen_text.h"
#include "screen_json.h"

extern "C" {
void zarnel_page_screen_text(const char* json);
int zarnel_page_motion_watch();
void zarnel_page_motion_unwatch();

EMSCRIPTEN_KEEPALIVE void zarnel_web_reduced_motion(int on) { pc::reduced_motion = on != 0; }
}

namespace web {

namespace {

bool sent_any = false;
uint32_t sent_version = 0, sent_offer = 0;
std::string sent;

void send(const std::string& json) {
    if (sent_any && json == sent) return;
    sent_any = true;
    sent = json;
    zarnel_page_screen_text(sent.c_str());
}

}  // namespace

void page_text_open() {
    sent_any = false;
    sent.clear();
    pc::reduced_motion = zarnel_page_motion_watch() != 0;
}

void page_text_close() {
    zarnel_page_motion_unwatch();
    send(screen_json(true));
}

// The record's version rules out most calls at once; a screen redrawn with
// the same texts (the next turn of an unchanged board) is caught by the
// comparison.
void page_text_send() {
    if (sent_any && screen_text::version() == sent_version && offer::version() == sent_offer) return;
    sent_version = screen_text::version();
    sent_offer = offer::version();
    send(screen_json());
}

}  // namespace web
