// Text in both fonts: placement by the justification, outtext advancing, the
// glyph data, and every text of the game fitting the box drawn around it.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "game_texts.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "probe.h"

using probe::at;
using probe::Bounds;

namespace {

class Text : public ::testing::Test {
   protected:
    void SetUp() override { probe::fresh(); }
};

struct Style {
    int font, size;
};

void PrintTo(const Style& c, std::ostream* os) { *os << "font " << c.font << " size " << c.size; }

class EveryStyle : public Text, public ::testing::WithParamInterface<Style> {};

Bounds draw_at(int x, int y, int horiz, int vert, const char* text) {
    probe::fresh();
    const Style s = ::testing::TestWithParam<Style>::GetParam();
    settextstyle(s.font, TEXT_HORIZONTAL, s.size);
    settextjustify(horiz, vert);
    outtextxy(x, y, text);
    return probe::ink();
}

Bounds shifted(Bounds b, int dx, int dy) { return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; }

// Justification moves the text's cell (textwidth x textheight) against the
// point: left/centre/right put its left edge, middle or right edge there,
// bottom/centre/top its bottom row, middle or top row.
TEST_P(EveryStyle, JustificationPlacesTheTextsCellAgainstThePoint) {
    const char* text = "[Q]uit";
    const int x = 320, y = 240;
    const Bounds home = draw_at(x, y, JUSTIFY_LEFT, JUSTIFY_TOP, text);
    const int w = textwidth(text), h = textheight(text);
    ASSERT_FALSE(home.empty());
    EXPECT_GE(home.left, x);
    EXPECT_LE(home.right, x + w);  // a stroke may reach a little into the next cell
    EXPECT_GE(home.top, y);
    EXPECT_LT(home.bottom, y + h);
    const int dx[] = {0, -(w / 2), -(w - 1)};
    const int dy[] = {-(h - 1), -(h / 2), 0};
    for (int hz = JUSTIFY_LEFT; hz <= JUSTIFY_RIGHT; hz++) {
        for (int vt = JUSTIFY_BOTTOM; vt <= JUSTIFY_TOP; vt++) {
            EXPECT_EQ(draw_at(x, y, hz, vt, text), shifted(home, dx[hz], dy[vt]))
                << "justify " << hz << "," << vt;
        }
    }
}

TEST_P(EveryStyle, OuttextDrawsAtTheCurrentPositionAndMovesItOnWhenLeftJustified) {
    const Style s = GetParam();
    settextstyle(s.font, TEXT_HORIZONTAL, s.size);
    settextjustify(JUSTIFY_LEFT, 1);
    moveto(10, 200);
    outtext("Row:");
    EXPECT_EQ(getx(), 10 + textwidth("Row:"));
    EXPECT_EQ(gety(), 200);
    const Bounds first = probe::ink();
    outtext("4");
    const Bounds both = probe::ink();
    EXPECT_EQ(both.left, first.left);
    EXPECT_GT(both.right, first.right);
    EXPECT_EQ(getx(), 10 + textwidth("Row:") + textwidth("4"));
    // The same as outtextxy at the point, which does not move it.
    probe::fresh();
    settextstyle(s.font, TEXT_HORIZONTAL, s.size);
    settextjustify(JUSTIFY_LEFT, 1);
    moveto(10, 200);
    outtextxy(10, 200, "Row:");
    EXPECT_EQ(getx(), 10);
    EXPECT_EQ(probe::ink(), first);
    // Centred text leaves the position where it was.
    settextjustify(JUSTIFY_CENTER, 1);
    outtext("Row:");
    EXPECT_EQ(getx(), 10);
}

TEST_P(EveryStyle, TextIsDrawnInTheCurrentColourOnly) {
    const Style s = GetParam();
    settextstyle(s.font, TEXT_HORIZONTAL, s.size);
    setcolor(5);
    outtextxy(100, 100, "Zarnel Game [S]olve");
    EXPECT_GT(probe::count(5), 50);
    EXPECT_EQ(probe::count(5) + probe::count(0), pc::SCREEN_W * pc::SCREEN_H);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EveryStyle,
                         ::testing::Values(Style{FONT_DEFAULT, 1}, Style{FONT_DEFAULT, 2},
                                           Style{FONT_BOLD, 1}, Style{FONT_BOLD, 2}, Style{FONT_BOLD, 3}),
                         [](const auto& info) {
                             return std::string(info.param.font == FONT_BOLD ? "bold" : "default") + "_size" +
                                    std::to_string(info.param.size);
                         });

// --- The 8 x 8 font ---

TEST_F(Text, DefaultFontDrawsItsBitmapsCellByCell) {
    outtextxy(0, 0, "Ab");  // left, top
    for (int row = 0; row < 8; row++) {
        for (int col = 0; col < 8; col++) {
            ASSERT_EQ(at(col, row) != 0, (fonts::bitmap8x8['A'][row] & (0x80 >> col)) != 0)
                << col << "," << row;
            ASSERT_EQ(at(8 + col, row) != 0, (fonts::bitmap8x8['b'][row] & (0x80 >> col)) != 0);
        }
    }
    EXPECT_EQ(textwidth("Ab"), 16);
    EXPECT_EQ(textheight("Ab"), 8);
    probe::fresh();
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 2);  // each bit a 2 x 2 block
    outtextxy(0, 0, "A");
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(at(x, y) != 0, (fonts::bitmap8x8['A'][y / 2] & (0x80 >> (x / 2))) != 0);
    }
    EXPECT_EQ(textwidth("A"), 16);
}

// The converted font is in character order: shapes any 8 x 8 font agrees on.
TEST(BitmapFont, GlyphsSitAtTheirCharacterCodes) {
    auto rows_with_ink = [](unsigned char c) {
        int mask = 0;
        for (int r = 0; r < 8; r++) mask |= (fonts::bitmap8x8[c][r] != 0) << r;
        return mask;
    };
    EXPECT_EQ(rows_with_ink(' '), 0);
    EXPECT_EQ(rows_with_ink('\n'), 0);
    EXPECT_GT(rows_with_ink('_'), 1 << 4);  // only low rows
    EXPECT_EQ(rows_with_ink('_') & 0x1F, 0);
    EXPECT_EQ(rows_with_ink('-') & 0x83, 0);  // neither top nor bottom rows
    EXPECT_NE(rows_with_ink('-'), 0);
    EXPECT_EQ(rows_with_ink('.') & 0x0F, 0);   // only low rows
    EXPECT_EQ(rows_with_ink('\'') & 0xF0, 0);  // only high rows
    for (unsigned char c = '!'; c <= '~'; c++) EXPECT_NE(rows_with_ink(c), 0) << c;
    EXPECT_NE(std::memcmp(fonts::bitmap8x8['0'], fonts::bitmap8x8['O'], 8), 0);
}

// --- The bold font ---

TEST_F(Text, BoldFontGrowsWithTheCharacterSizeAndIsDrawnBold) {
    int last_w = 0, last_h = 0;
    for (int size = 1; size <= 3; size++) {
        probe::fresh();
        settextstyle(FONT_BOLD, TEXT_HORIZONTAL, size);
        EXPECT_GT(textwidth("Zarnel Game"), last_w);
        EXPECT_GT(textheight("Zarnel Game"), last_h);
        last_w = textwidth("Zarnel Game");
        last_h = textheight("Zarnel Game");
        outtextxy(100, 100, "l");
        // The stem of an l is at least two pixels across at size 1, three at 2 and 3.
        const Bounds b = probe::ink();
        int widest = 0;
        for (int y = b.top; y <= b.bottom; y++) {
            int run = 0;
            for (int x = b.left; x <= b.right; x++) {
                run = at(x, y) ? run + 1 : 0;
                widest = run > widest ? run : widest;
            }
        }
        EXPECT_GE(widest, size == 1 ? 2 : 3) << "size " << size;
    }
    EXPECT_EQ(textwidth(""), 0);
}

TEST_F(Text, CharactersWithoutGlyphsDrawNothing) {
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
    outtextxy(100, 100, "\x01\x7f\xe9\xff");
    EXPECT_EQ(probe::count(0), pc::SCREEN_W * pc::SCREEN_H);
}

TEST_F(Text, AnUnknownFontFallsBackToTheDefaultFont) {
    settextstyle(3, TEXT_HORIZONTAL, 1);
    EXPECT_EQ(graphresult(), GRAPHICS_BAD_FONT);
    EXPECT_EQ(textheight("A"), 8);
}

// --- The game's texts in their boxes ---

// Every text's ink stays inside its box (or dialog cell), clear of the
// outline by at least one pixel, at the size the game draws it.
void expect_fits(const game_texts::Text& t) {
    probe::fresh();
    game_texts::draw(t, 15, false);
    const Bounds ink = probe::ink();
    ASSERT_FALSE(ink.empty()) << t.text;
    EXPECT_GE(ink.left, t.cell.left + 2) << t.text;
    EXPECT_LE(ink.right, t.cell.right - 2) << t.text;
    EXPECT_GE(ink.top, t.cell.top + 2) << t.text;
    EXPECT_LE(ink.bottom, t.cell.bottom - 2) << t.text;
}

TEST(GameTexts, ButtonLabelsFitTheirButtons) {
    for (const auto& t : game_texts::BUTTONS) expect_fits(t);
}

TEST(GameTexts, DialogTextsFitTheirCells) {
    for (const auto& t : game_texts::DIALOG_TEXTS) expect_fits(t);
}

TEST(GameTexts, RatingsFitTheRatingBox) {
    for (const auto& t : game_texts::RATINGS) expect_fits(t);
}

TEST(GameTexts, TitleFitsTheScreenAboveTheDialog) {
    expect_fits(game_texts::TITLE);
    EXPECT_LT(probe::ink().bottom, game_texts::DIALOG.top - 4);  // the dialog is drawn later, lower down
}

// Labels drawn in their boxes as the game does stay readable: the face
// around them keeps its white.
TEST(GameTexts, LabelsOnTheirButtonsLeaveTheOutlineIntact) {
    probe::fresh();
    for (int i = 0; i < 4; i++) game_texts::draw(game_texts::BUTTONS[i], 9);
    for (int i = 0; i < 4; i++) {
        const auto& box = game_texts::BUTTONS[i].box;
        for (int x = box.left + 1; x < box.right; x++) {
            ASSERT_EQ(at(x, box.top + 1), 15) << game_texts::BUTTONS[i].text;
            ASSERT_EQ(at(x, box.bottom - 1), 15) << game_texts::BUTTONS[i].text;
        }
    }
}

}  // namespace
