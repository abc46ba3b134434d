// The lines a person reads, from the screen's text record.
#include "screen_lines.h"

#include <cstring>

#include "screen_text.h"

namespace screen_lines {

namespace {

using screen_text::Role;

// Blanks run together and none at either end.
void tidy(char* line) {
    // Rewrites the line in place: w never gets ahead of r, so no character is overwritten before
    // it is read. "  a  b " becomes "a b".
    char* w = line;
    bool blank = true;  // drops the leading ones
    for (const char* r = line; *r; r++) {
        if (*r == ' ') {
            if (!blank) *w++ = ' ';
            blank = true;
        } else {
            *w++ = *r;
            blank = false;
        }
    }
    // Runs are already down to one blank, so at most one can be left at the end.
    if (w > line && w[-1] == ' ') w--;
    *w = '\0';
}

// Keeps the line within MAX_LINE bytes and drops the rest, so both buffers must have MAX_LINE + 1
// bytes and already hold a terminated string.
void append(char* line, const char* text) {
    size_t n = std::strlen(line), add = std::strlen(text);
    if (n + add > MAX_LINE) add = MAX_LINE - n;
    std::memcpy(line + n, text, add);
    line[n + add] = '\0';
}

// The texts' lines, each remembering the newest prompt and status text on it.
struct Building {
    Reading& out;
    uint32_t line_prompt[MAX_LINES];  // the prompt group on the line, 0 for none
    bool line_status[MAX_LINES];
    uint32_t newest_prompt = 0, newest_prompt_serial = 0;
    uint32_t newest_status_serial = 0;
    // Index into out.lines before read() drops the empty ones; it has to be mapped to the kept
    // lines afterwards.
    int status_line = -1;

    // Returns nullptr once MAX_LINES are in use, and the callers then stop reading. The marks are
    // cleared here because they share the line's index.
    char* start_line() {
        if (out.count == MAX_LINES) return nullptr;
        line_prompt[out.count] = 0;
        line_status[out.count] = false;
        out.lines[out.count][0] = '\0';
        return out.lines[out.count++];
    }
};

bool figure_read(const screen_text::Text& t, int before) {
    for (int i = 0; i < before; i++) {
        const screen_text::Text& u = screen_text::at(i);
        if (u.role == Role::Figure && u.group == t.group) return true;
    }
    return false;
}

void read_texts(Building& b) {
    int y = -1, end = -1;
    char* line = nullptr;
    for (int i = 0; i < screen_text::count(); i++) {
        const screen_text::Text& t = screen_text::at(i);
        if (t.role == Role::Label) continue;
        if (t.role == Role::Figure && figure_read(t, i)) continue;
        // The record is sorted by cell top, then left edge, so texts of one row come one after
        // another and a changed y0 is enough to end a line.
        if (!line || t.cell.y0 != y) {
            line = b.start_line();
            if (!line) return;
        } else if (t.cell.x0 != end + 1) {
            append(line, " ");
        }
        y = t.cell.y0;
        end = t.cell.x1;
        int at = b.out.count - 1;
        if (t.role == Role::Figure) {
            append(line, t.words ? t.words : "");
            // end + 1 is then -1, which no cell starting at column 0 or later matches, so a blank
            // is put in.
            end = -2;  // what follows a figure's words is apart from them
        } else {
            screen_text::append_readable(line, MAX_LINE + 1, t.text);
        }
        if (t.role == Role::Prompt) {
            b.line_prompt[at] = t.group;
            // The unsigned difference keeps the order right when serials wrap: from 0xFFFFFFFE to
            // 1 it is 3, so 1 counts as newer. Group 0 means no prompt has been met yet.
            if (t.serial - b.newest_prompt_serial < 0x80000000u || b.newest_prompt == 0) {
                b.newest_prompt = t.group;
                b.newest_prompt_serial = t.serial;
            }
        }
        if (t.role == Role::Status &&
            (b.status_line < 0 || t.serial - b.newest_status_serial < 0x80000000u)) {
            b.status_line = at;
            b.newest_status_serial = t.serial;
        }
    }
}

// The description's lines, after the texts.
void read_description(Building& b) {
    const char* d = screen_text::description();
    while (*d) {
        const char* nl = std::strchr(d, '\n');
        size_t n = nl ? static_cast<size_t>(nl - d) : std::strlen(d);
        char* line = b.start_line();
        if (!line) return;
        // read() sets asks only for the lines made from texts, so these lines must set their own.
        b.out.asks[b.out.count - 1] = false;
        if (n > MAX_LINE) n = MAX_LINE;
        std::memcpy(line, d, n);
        line[n] = '\0';
        d += nl ? (nl - d) + 1 : static_cast<long>(n);
    }
}

}  // namespace

void read(Reading& out) {
    out.count = 0;
    out.prompt[0] = '\0';
    out.status[0] = '\0';
    Building b{out, {}, {}};
    read_texts(b);
    // Tidy first, then drop the lines left empty, keeping the marks in step.
    int kept = 0;
    int status_line = -1;
    uint32_t prompt_of[MAX_LINES];
    for (int i = 0; i < out.count; i++) {
        tidy(out.lines[i]);
        if (out.lines[i][0] == '\0') continue;
        // kept never exceeds i, so a line moves down only onto one already dealt with.
        if (kept != i) std::memcpy(out.lines[kept], out.lines[i], MAX_LINE + 1);
        prompt_of[kept] = b.line_prompt[i];
        if (i == b.status_line) status_line = kept;
        kept++;
    }
    out.count = kept;
    for (int i = 0; i < kept; i++) {
        // Lines without a prompt carry group 0, so with no prompt on the screen they would all
        // match but for the first test.
        out.asks[i] = b.newest_prompt != 0 && prompt_of[i] == b.newest_prompt;
        if (!out.asks[i]) continue;
        if (out.prompt[0]) append(out.prompt, " ");
        append(out.prompt, out.lines[i]);
    }
    if (status_line >= 0) std::memcpy(out.status, out.lines[status_line], MAX_LINE + 1);
    // Comes after the compaction, so the description follows the kept lines and can use the places
    // of those dropped.
    read_description(b);
}

}  // namespace screen_lines
