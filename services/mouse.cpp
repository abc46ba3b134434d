// The mouse driver wrapper over the PC's mouse-driver state.
#include "mouse.h"

#include "platform/buttons.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/poll.h"

static void pointer_changed() {
    if (host::is_open()) host::current()->pointer_changed();
}

int mouse::reset() {
    pc::Mouse& m = pc::mouse_state;
    m.min_x = 0;
    m.max_x = pc::SCREEN_W - 1;
    m.min_y = 0;
    m.max_y = pc::SCREEN_H - 1;
    m.show_count = -1;
    // A DOS driver centres its pointer; a host's pointer is the window's or
    // the page's, which stays where the player has it, so the position the
    // host last reported is kept (within the new limits): a press held
    // through start-up is read where it was made, not at the centre.
    if (host::is_open())
        pc::mouse_move_to(m.x, m.y);
    else
        pc::mouse_move_to(pc::SCREEN_W / 2, pc::SCREEN_H / 2);
    pointer_changed();
    return host::is_open() ? 1 : 0;
}

void mouse::show() {
    if (pc::mouse_state.show_count < 0) pc::mouse_state.show_count++;
    pointer_changed();
}

void mouse::hide() {
    pc::mouse_state.show_count--;
    pointer_changed();
}

// Each query is one call of the driver: it polls the host first, so the
// state it reports is as fresh as the last event. A press that has already
// answered a wait reads as the button up (buttons.h: one press, one click).
int mouse::button() {
    poll::input(poll::Query::Button);
    return buttons::query();
}

int mouse::x() {
    poll::input(poll::Query::X);
    MouseX = static_cast<int16_t>(pc::mouse_state.x);
    return MouseX;
}

int mouse::y() {
    poll::input(poll::Query::Y);
    MouseY = static_cast<int16_t>(pc::mouse_state.y);
    return MouseY;
}

void mouse::move(int x, int y) { pc::mouse_move_to(x, y); }

void mouse::rangex(int minx, int maxx) {
    pc::Mouse& m = pc::mouse_state;
    m.min_x = minx < maxx ? minx : maxx;
    m.max_x = minx < maxx ? maxx : minx;
    pc::mouse_move_to(m.x, m.y);
}

void mouse::rangey(int miny, int maxy) {
    pc::Mouse& m = pc::mouse_state;
    m.min_y = miny < maxy ? miny : maxy;
    m.max_y = miny < maxy ? maxy : miny;
    pc::mouse_move_to(m.x, m.y);
}

int mouse::movement() {
    poll::input(poll::Query::X);
    const pc::Mouse& m = pc::mouse_state;
    if (m.x == MouseX && m.y == MouseY) return 0;
    MouseX = static_cast<int16_t>(m.x);
    MouseY = static_cast<int16_t>(m.y);
    return 1;
}
