// The browser canvas: opening it, the waits that hand the thread back,
// painting video memory, the pointer and keyboard events, and the run.
#include "web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/pc.h"
#include "platform/poll.h"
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

// ---- The page side, in the page's own JavaScript -------------------------
// clang-format off

// Finds the canvas (id "screen"), sizes its backing store to the screen and
// starts listening to the pointer. Returns 0 when there is no canvas or no
// 2D context.
EM_JS(int, web_canvas_open, (), {
    var canvas = document.getElementById("screen");
    var ctx = canvas && canvas.getContext("2d", {alpha : false});
    if (!ctx) return 0;
    canvas.width = 640;
    canvas.height = 480;
    var s = {canvas : canvas, ctx : ctx, image : ctx.createImageData(640, 480)};
    // Pointer positions become screen pixels through the canvas's on-page
    // box, whatever size the page scales it to. The buttons of a pointer
    // event already are the mouse driver's bits (1 left, 2 right, 4 middle).
    function send(e, buttons) {
        var r = canvas.getBoundingClientRect();
        if (!(r.width > 0 && r.height > 0)) return;
        var x = Math.floor((e.clientX - r.left) * 640 / r.width);
        var y = Math.floor((e.clientY - r.top) * 480 / r.height);
        x = Math.min(639, Math.max(0, x));
        y = Math.min(479, Math.max(0, y));
        _zarnel_web_pointer(x, y, buttons & 7);
    }
    s.listeners = {
        pointerdown : function(e) {
            if (!e.isPrimary) return;
            e.preventDefault();
            canvas.focus({preventScroll : true});
            // A release outside the canvas must still arrive.
            try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
            send(e, e.buttons);
        },
        pointermove : function(e) { if (e.isPrimary) send(e, e.buttons); },
        pointerup : function(e) { if (e.isPrimary) send(e, e.buttons); },
        pointercancel : function(e) { if (e.isPrimary) send(e, 0); },
        contextmenu : function(e) { e.preventDefault(); },
        // A canvas whose context the browser dropped comes back blank.
        contextrestored : function() { _zarnel_web_repaint(); }
    };
    for (var type in s.listeners) canvas.addEventListener(type, s.listeners[type]);
    // A button held while the page loses focus would never see its release.
    s.blur = function() { _zarnel_web_release(); };
    window.addEventListener("blur", s.blur);
    Module.zarnelScreen = s;
    return 1;
});

EM_JS(void, web_canvas_close, (), {
    var s = Module.zarnelScreen;
    if (!s) return;
    for (var type in s.listeners) s.canvas.removeEventListener(type, s.listeners[type]);
    window.removeEventListener("blur", s.blur);
    s.canvas.style.cursor = "";
    Module.zarnelScreen = null;
});

// Puts the rectangle (x, y, w, h) of the RGBA picture into the canvas.
EM_JS(void, web_put_image, (const void* pixels, int x, int y, int w, int h), {
    var s = Module.zarnelScreen;
    if (!s) return;
    var from = pixels + y * 640 * 4;
    s.image.data.set(HEAPU8.subarray(from, from + h * 640 * 4), y * 640 * 4);
    s.ctx.putImageData(s.image, 0, 0, x, y, w, h);
});

EM_JS(void, web_set_cursor, (int visible), {
    var s = Module.zarnelScreen;
    if (s) s.canvas.style.cursor = visible ? "default" : "none";
});

// Keys are the game's while nothing else on the page (the full-screen
// button, say) has the focus.
EM_JS(int, web_keys_for_game, (), {
    var a = document.activeElement;
    return !a || a == document.body || a.id == "screen" ? 1 : 0;
});

// Sleeps ms milliseconds, or until the page's next key or pointer event.
// With 0 it only yields: a message task runs at once, where a timer nested
// in timers would be held back to 4 ms.
EM_ASYNC_JS(void, web_wait, (int ms), {
    await new Promise(function(resolve) {
        var done = false;
        var timer = 0;
        function wake() {
            if (done) return;
            done = true;
            Module.zarnelWake = null;
            if (timer) clearTimeout(timer);
            resolve();
        }
        Module.zarnelWake = wake;
        if (ms > 0) {
            timer = setTimeout(wake, ms);
        } else {
            var ch = Module.zarnelYield || (Module.zarnelYield = new MessageChannel());
            ch.port1.onmessage = wake;
            ch.port2.postMessage(0);
        }
    });
});

EM_JS(void, web_wake, (), {
    if (Module.zarnelWake) Module.zarnelWake();
});

EM_JS(void, web_program_ended, (), {
    if (Module.onProgramEnded) Module.onProgramEnded();
});

// clang-format on

// ---- Events into the queue -------------------------------------------------

namespace {

void queue(const web::Event& e) {
    events.push(e);
    web_wake();
}

EM_BOOL on_keydown(int, const EmscriptenKeyboardEvent* k, void*) {
    if (!active || !web_keys_for_game()) return EM_FALSE;
    web::KeyResult r =
        web::translate_key(web::KeyEvent{k->key, k->code, k->ctrlKey != 0, k->altKey != 0, k->metaKey != 0});
    web::Event e{};
    switch (r.kind) {
        case web::KeyResult::None:
            return EM_FALSE;  // the browser's own key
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
    if (!web_canvas_open()) {
        why = "the page has no canvas with the id \"screen\" that can draw in 2D";
        return false;
    }
    events.clear();
    queued_buttons = 0;
    hold_polls_ = 0;
    frame_requested_ = false;
    painted_ = false;
    active = this;
    open_ = true;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_keydown);
    pointer_changed();
    last_yield_ms_ = quiet_since_ms_ = now_ms();
    present();
    return true;
}

void WebHost::close() {
    if (!open_) return;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    // The last picture (the program clears the screen before it closes).
    paint();
    web_canvas_close();
    events.clear();
    active = nullptr;
    open_ = false;
}

uint32_t WebHost::now_ms() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

void WebHost::sleep_ms(uint32_t ms) {
    emscripten_sleep(ms);
    last_yield_ms_ = now_ms();
}

bool WebHost::drain() {
    bool took = false;
    while (!events.empty()) {
        const Event& e = events.front();
        // A button change waits (with everything after it, keeping the
        // order) until the previous one has been seen by a few polls.
        if (e.type == Event::Buttons && hold_polls_ > 0) break;
        switch (e.type) {
            case Event::Key:
                pc::key_push(e.ch, e.scan);  // a full buffer drops it, as the BIOS does
                break;
            case Event::Keypad:
                pc::keypad_push(e.keypad);
                break;
            case Event::Move:
                pc::mouse_move_to(e.x, e.y);
                break;
            case Event::Buttons:
                pc::mouse_move_to(e.x, e.y);
                pc::mouse_set_buttons(e.buttons);
                hold_polls_ = BUTTON_HOLD_POLLS;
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
void WebHost::pump(int wait_ms, host::Pump why) {
    if (!open_) return;
    // Only the program's input polls count: the pumps of a delay see no
    // button, and a press must still be down at the next query after one.
    if (hold_polls_ > 0 && why == host::Pump::Input) hold_polls_--;
    uint32_t now = now_ms();
    if (why == host::Pump::Delay || pc::video.changed) quiet_since_ms_ = now;
    bool took = drain();
    if (!took && wait_ms > 0 && events.empty()) {
        web_wait(wait_for(wait_ms, why, now));
        last_yield_ms_ = now_ms();
        took = drain();
    } else if (now - last_yield_ms_ >= YIELD_EVERY_MS) {
        web_wait(0);
        last_yield_ms_ = now_ms();
        took = drain() || took;
    }
    if (took) quiet_since_ms_ = now_ms();
    present();
}

// How long a wait may sleep. The game's waits are polling loops that only a
// key or a click ends, and their timed steps all go through delay, so when a
// loop has only polled for a while nothing is due but the next event, which
// wakes the sleep anyway.
int WebHost::wait_for(int wait_ms, host::Pump why, uint32_t now) {
    if (why == host::Pump::Input && now - quiet_since_ms_ >= QUIET_AFTER_MS && wait_ms < QUIET_WAIT_MS)
        return QUIET_WAIT_MS;
    return wait_ms;
}

void WebHost::present() {
    if (!open_ || !pc::video.changed || frame_requested_) return;
    frame_requested_ = true;
    emscripten_request_animation_frame(paint_frame, this);
}

// Video memory becomes a picture here. Only the rows and columns that
// differ from the picture last shown are converted (each colour number
// looked up in the palette as RGBA bytes, little-endian, so 0xAABBGGRR)
// and put into the canvas, which the page scales with crisp pixels; a blink
// then costs a peg's worth of pixels, not the whole screen. This runs from
// an animation frame while the program sleeps in a wait, so the picture is
// always the one the program is waiting on.
void WebHost::paint() {
    frame_requested_ = false;
    if (!open_) return;
    static uint32_t colours[16];
    if (!colours[15])
        for (int i = 0; i < 16; i++) {
            uint32_t c = pc::palette[i];
            colours[i] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        }
    pc::ShownPicture::Rect r{};
    int n = 1;
    if (painted_)
        n = shown.take_changes(&r, 1, pc::SCREEN_H);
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
    web_put_image(rgba, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

void WebHost::repaint() {
    painted_ = false;
    pc::mark_changed();
    present();
}

void WebHost::pointer_changed() {
    if (open_) web_set_cursor(pc::pointer_visible() ? 1 : 0);
}

void run_program(void (*entry)()) {
    static WebHost h;
    pc::power_on();
    poll::reset();
    host::install(&h);
    entry();
    host::close();
    host::install(nullptr);
    web_program_ended();
}

}  // namespace web
