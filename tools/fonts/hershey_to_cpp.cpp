// Build-time converter: a Hershey font face (.jhf, read with libhersheyfont)
// to the C++ source of the stroked bold font compiled into the game.
//
// Usage: zarnel_font_hershey <face.jhf> <output.cpp>
// Each printable ASCII glyph becomes its advance and its strokes as polylines
// in font units (x from the glyph's left edge, y up from the baseline).
extern "C" {  // a C library whose header does not say so itself
#include <hersheyfont.h>
}

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Point {
    int x, y;
};
constexpr int PEN_UP = -128;
constexpr int FIRST = 32, LAST = 126;

std::string face_name(const char* path) {
    std::string s = path;
    size_t slash = s.find_last_of('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    size_t dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <face.jhf> <output.cpp>\n", argv[0]);
        return 2;
    }
    hershey_font* font = hershey_jhf_font_load(argv[1]);
    if (!font) {
        std::perror(argv[1]);
        return 1;
    }

    std::vector<Point> points;
    std::vector<int> first, count, advance;
    int top = -1000, bottom = 1000;
    for (int c = FIRST; c <= LAST; c++) {
        hershey_glyph* g = hershey_font_glyph(font, static_cast<unsigned char>(c));
        first.push_back(static_cast<int>(points.size()));
        advance.push_back(g->width);
        for (hershey_path* p = g->paths; p; p = p->next) {
            for (int i = 0; i < p->nverts; i++) {
                Point v{p->verts[i].x, p->verts[i].y};
                if (v.x <= PEN_UP || v.x > 127 || v.y <= PEN_UP || v.y > 127 || g->width > 255) {
                    std::fprintf(stderr, "%s: glyph '%c' is too large\n", argv[1], c);
                    return 1;
                }
                // Hershey strokes repeat a point now and then; one is enough.
                if (i > 0 && v.x == points.back().x && v.y == points.back().y) continue;
                points.push_back(v);
                if (v.y > top) top = v.y;
                if (v.y < bottom) bottom = v.y;
            }
            points.push_back(Point{PEN_UP, 0});
        }
        count.push_back(static_cast<int>(points.size()) - first.back());
    }
    hershey_font_free(font);
    if (points.empty() || advance['A' - FIRST] == 0) {
        std::fprintf(stderr, "%s: no Latin letters in this face\n", argv[1]);
        return 1;
    }

    FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::string face = face_name(argv[1]);
    std::fprintf(
        out,
        "// The stroked bold font, generated from the Hershey face %s by zarnel_font_hershey. Do not "
        "edit.\n",
        face.c_str());
    std::fprintf(
        out,
        "//\n// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
        "// U. S. National Bureau of Standards. The format of the Font data in this distribution\n"
        "// was originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive,\n"
        "// Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).\n");
    std::fprintf(out, "#include \"graphics/fonts.h\"\n\nnamespace fonts {\n\n");
    std::fprintf(out, "const char stroke_face[] = \"%s\";\n", face.c_str());
    std::fprintf(out, "const int stroke_top = %d;\nconst int stroke_bottom = %d;\n\n", top, bottom);
    std::fprintf(out, "const StrokeGlyph stroke_glyphs[STROKE_LAST - STROKE_FIRST + 1] = {\n");
    for (int c = FIRST; c <= LAST; c++) {
        int i = c - FIRST;
        std::fprintf(out, "    {%d, %d, %d},  // %d%s%c\n", advance[i], first[i], count[i], c,
                     c == '\\' ? "" : " ", c == '\\' ? ' ' : c);
    }
    std::fprintf(out, "};\n\nconst StrokePoint stroke_points[] = {\n");
    for (size_t i = 0; i < points.size(); i++) {
        std::fprintf(out, "%s{%d, %d},%s", i % 8 == 0 ? "    " : "", points[i].x, points[i].y,
                     i % 8 == 7 || i + 1 == points.size() ? "\n" : " ");
    }
    std::fprintf(out, "};\n\n}  // namespace fonts\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
