// The browser canvas: opening it, the waits that hand the thread back,
// painting video memory, the pointer and keyboard events, and the run.
#include "web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <vector>

#include "page_text.h"
#include "picture.h"
#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/picture_fit.h"
#include "platform/run.h"
#include "platform/shown_picture.h"
#include "web_input.h"

namespace {

web::WebHost* active = nullptr;  // the open backend the page's events go to
web::EventQueue events;
int queued_buttons = 0;  // button bits after the last queued pointer event

// The picture last put into the canvas, as colour numbers and as the
// canvas's RGBA bytes.
pc::ShownPicture shown;
uint32_t rgba[pc::SCREEN_H * pc::SCREEN_W];

}  // namespace

// ---- The page side, in web_page.js -----------------------------------------

extern "C" {
int zarnel_page_open();
void zarnel_page_close();
void zarnel_page_put_image(const void* pixels, int x, int y, int w, int h);
void zarnel_page_set_cursor(int visible);
int zarnel_page_keys_for_game();
void zarnel_page_wait(int ms);  // ms < 0: until an event
void zarnel_page_wake();
void zarnel_page_download_png(const void* data, size_t size);
void zarnel_page_program_ended();
}

// ---- Events into the queue -------------------------------------------------

namespace {

void queue(const web::Event& e) {
    events.push(e);
    zarnel_page_wake();
}

EM_BOOL on_keydown(int, const EmscriptenKeyboardEvent* k, void*) {
    if (!active || !zarnel_page_keys_for_game()) return EM_FALSE;
    web::KeyResult r =
        web::translate_key(web::KeyEvent{k->key, k->code, k->ctrlKey != 0, k->altKey != 0, k->metaKey != 0});
    web::Event e{};
    switch (r.kind) {
        case web::KeyResult::None: return EM_FALSE;  // the browser's own key
        case web::KeyResult::Keystroke:
            e.type = web::Event::Key;
            e.ch = r.ch;
            e.scan = r.scan;
            break;
        case web::KeyResult::Keypad:
            e.type = web::Event::Keypad;
            e.keypad = r.keypad;
            break;
    }
    queue(e);
    return EM_TRUE;  // ours: no scrolling, no shortcut, no typed text
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zarnel_web_pointer(int x, int y, int buttons) {
    if (!active) return;
    web::Event e{};
    e.type = buttons != queued_buttons ? web::Event::Buttons : web::Event::Move;
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    e.buttons = static_cast<uint8_t>(buttons);
    queued_buttons = buttons;
    queue(e);
}

EMSCRIPTEN_KEEPALIVE void zarnel_web_release() {
    if (!active || queued_buttons == 0) return;
    web::Event e{};
    e.type = web::Event::Buttons;
    e.x = static_cast<int16_t>(pc::mouse_state.x);
    e.y = static_cast<int16_t>(pc::mouse_state.y);
    queued_buttons = 0;
    queue(e);
}

EMSCRIPTEN_KEEPALIVE void zarnel_web_repaint() {
    if (active) active->repaint();
}

// The page's "Save picture" button: returns 0 when no game is running.
EMSCRIPTEN_KEEPALIVE int zarnel_web_save_picture() {
    if (!active) return 0;
    active->save_picture();
    return 1;
}

// The page sizes its canvas by the window's rule: the picture's width in a
// room of w x h device pixels (a multiple of 640 when it is whole-number),
// dense when the screen has two or more device pixels to the CSS pixel.
EMSCRIPTEN_KEEPALIVE int zarnel_web_fit(int w, int h, int dense) {
    return picture_fit::in_room(w, h, dense != 0).w;
}

}  // extern "C"

namespace web {

namespace {

EM_BOOL paint_frame(double, void* host) {
    static_cast<WebHost*>(host)->paint();
    return EM_FALSE;  // one frame per request
}

}  // namespace

bool WebHost::open(std::string& why) {
    if (open_) return true;
    if (!zarnel_page_open()) {
        why = "the page has no canvas with the id \"screen\" that can draw in 2D";
        return false;
    }
    events.clear();
    queued_buttons = 0;
    frame_requested_ = false;
    painted_ = false;
    active = this;
    open_ = true;
    page_text_open();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_keydown);
    pointer_changed();
    last_yield_ms_ = now_ms();
    request_frame();
    return true;
}

void WebHost::close() {
    if (!open_) return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    // The last picture (the program clears the screen before it closes).
    paint();
    page_text_close();
    zarnel_page_close();
    events.clear();
    active = nullptr;
    open_ = false;
}

uint32_t WebHost::now_ms() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

bool WebHost::drain() {
    bool took = false;
    while (!events.empty()) {
        const Event& e = events.front();
        // Everything goes to platform/buttons, which hands it to the
        // program's polls in the order it was made.
        switch (e.type) {
            case Event::Key:
                buttons::key(e.ch, e.scan);  // a full buffer drops it, as the BIOS does
                break;
            case Event::Keypad: buttons::keypad(e.keypad); break;
            case Event::Move: buttons::move_to(e.x, e.y); break;
            case Event::Buttons:
                buttons::move_to(e.x, e.y);
                buttons::set(e.buttons);
                break;
        }
        events.pop();
        took = true;
    }
    return took;
}

// Every wait of the program comes through here, so this is where the thread
// goes back to the browser: for the time asked when nothing is waiting (an
// event cuts the sleep short), or briefly every few milliseconds when the
// program keeps polling without a wait, so the page stays responsive.
void WebHost::pump(int wait_ms, host::Pump) {
    if (!open_) return;
    uint32_t now = now_ms();
    bool took = drain();
    // A poll that asks to wait for the next event (host::WAIT_FOR_EVENT)
    // sleeps until one comes.
    if (!took && wait_ms != 0 && events.empty()) {
        // What the program waits on is on the page before it sleeps, in the
        // same task: no animation frame of its own.
        paint();
        zarnel_page_wait(wait_ms < 0 ? -1 : wait_ms);
        last_yield_ms_ = now_ms();
        took = drain();
    } else if (now - last_yield_ms_ >= YIELD_EVERY_MS) {
        request_frame();  // a busy program is shown from the next animation frame
        zarnel_page_wait(0);
        last_yield_ms_ = now_ms();
        took = drain() || took;
    }
}

// The pump that follows shows what changed: before it sleeps, or from an
// animation frame when it only yields.
void WebHost::present() {}

void WebHost::request_frame() {
    if (!open_ || !pc::video.changed || frame_requested_) return;
    frame_requested_ = true;
    frame_ = emscripten_request_animation_frame(paint_frame, this);
}

// Video memory becomes a picture here. Only the rows and columns that
// differ from the picture last shown are converted (each colour number
// looked up in the palette as RGBA bytes, little-endian, so 0xAABBGGRR)
// and put into the canvas, which the page scales with crisp pixels; a blink
// then costs a peg's worth of pixels, not the whole screen. This runs as the
// program goes to sleep in a wait, so the picture is always the one the
// program is waiting on, or from an animation frame while it is busy.
void WebHost::paint() {
    if (frame_requested_) emscripten_cancel_animation_frame(frame_);
    frame_requested_ = false;
    if (open_) page_text_send();  // the texts of the picture shown
    if (!open_ || (painted_ && !pc::video.changed)) return;
    static uint32_t colours[16];
    if (!colours[15])
        for (int i = 0; i < 16; i++) {
            uint32_t c = pc::palette[i];
            colours[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        }
    pc::ShownPicture::Rect r{};
    int n = 1;
    pc::Box touched = pc::take_touched();
    if (painted_)
        n = shown.take_changes(&r, 1, pc::SCREEN_H, touched);
    else
        r = shown.take_all();
    pc::video.changed = false;
    painted_ = true;
    if (n == 0) return;
    for (int y = r.y0; y < r.y1; y++) {
        const uint8_t* from = shown.row(y);
        uint32_t* out = rgba + y * pc::SCREEN_W;
        for (int x = r.x0; x < r.x1; x++) out[x] = colours[from[x] & 15];
    }
    zarnel_page_put_image(rgba, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

// From the page, while the program sleeps (perhaps until the next event).
void WebHost::repaint() {
    painted_ = false;
    paint();
}

// From the page's button, while the program sleeps: video memory as it is,
// whether or not the canvas shows it yet.
void WebHost::save_picture() {
    if (!open_) return;
    std::vector<uint8_t> png = indexed_png(&pc::video.pixels[0][0], pc::SCREEN_W, pc::SCREEN_H, pc::palette);
    zarnel_page_download_png(png.data(), png.size());
}

void WebHost::pointer_changed() {
    if (open_) zarnel_page_set_cursor(pc::pointer_visible() ? 1 : 0);
}

void run_program(void (*entry)()) {
    static WebHost h;
    host::run(h, entry);
    zarnel_page_program_ended();
}

}  // namespace web
