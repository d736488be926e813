/*
 * Checks how Text turns a string into rows of glyphs: line feeds, wrapping, alignment,
 * justification, the glyph limit and the markers in braces. A test sets options, calls write() and
 * then reads rows() for the layout or drawList() for the positions to draw. Positions are in grid
 * cells with y upwards, whereas a row's own cell count is in characters, each half a grid cell
 * wide in the default font.
 */
#include "render/text.h"
#include "support/textfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velkor {
namespace {

using TextLayout = Tests::HeadlessText;

std::vector<int> Cells(const Text& text) {
  std::vector<int> cells;
  for (const auto& row : text.rows()) cells.push_back(row.cells);
  return cells;
}

// Reads the draw list rather than the rows, so the values include alignment and the stretching of
// spaces.
std::vector<float> DrawnX(const Text& text) {
  std::vector<float> xs;
  for (const auto& glyph : text.drawList()) xs.push_back(glyph.x);
  return xs;
}

TEST_F(TextLayout, LineFeedsStartRowsOneLineHeightLower) {
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.write("AB\nCDE", 2.0f, 3.0f, 1.0f);
  EXPECT_EQ(text.lines(), 2);
  EXPECT_EQ(Cells(text), (std::vector<int>{2, 3}));
  const auto& second = text.rows()[1].glyphs;
  ASSERT_EQ(second.size(), 3u);
  EXPECT_FLOAT_EQ(second[0].x, 2.0f);
  // One line is 0.5 high, so the second row sits at 3 - 0.5 = 2.5 and two rows make a height of 1.
  EXPECT_FLOAT_EQ(second[0].y, 2.5f);
  EXPECT_FLOAT_EQ(second[2].x, 3.0f);
  EXPECT_FLOAT_EQ(text.height(), 1.0f);
}

TEST_F(TextLayout, WrapsWhenTheNextWordPassesTheMaximumWidth) {
  // Default font: half a cell per character, so a 25-cell row holds 50 characters.
  struct Case {
    int wordLength;
    int rows;
  };
  // "A " takes two characters, so 48 more fill the 50 exactly and 49 make 51, which moves the
  // whole word down.
  for (const Case& c : {Case{48, 1}, Case{49, 2}}) {
    Text text(&context, Keys::Glyph::DEFAULT_FONT);
    text.write("A " + std::string(static_cast<size_t>(c.wordLength), 'B'));
    EXPECT_EQ(text.lines(), c.rows) << c.wordLength;
    if (c.rows == 2) {
      EXPECT_EQ(Cells(text), (std::vector<int>{1, 49})) << "the trailing space of the first row is dropped";
      EXPECT_FLOAT_EQ(text.rows()[1].glyphs[0].x, 0.0f);
    }
  }
}

// No earlier word exists to break after, so 60 characters overrun the 50 of a row instead of
// leaving an empty row above.
TEST_F(TextLayout, AWordLongerThanARowStaysOnTheFirstRow) {
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.write(std::string(60, 'A'));
  EXPECT_EQ(text.lines(), 1);
  EXPECT_FLOAT_EQ(text.rows()[0].glyphs[0].y, 0.0f);
}

TEST_F(TextLayout, RowAlignmentShiftsTheFirstGlyph) {
  struct Case {
    int flags;
    float firstX;
    float blockY;
  };
  // "AB  " keeps 2 cells; the free width is 25 - 1 = 24 grid cells.
  for (const Case& c : {Case{0, 0.0f, 0.0f}, Case{Text::ALIGN_CENTER, 12.0f, 0.0f}, Case{Text::ALIGN_RIGHT, 24.0f, 0.0f},
                        Case{Text::ALIGN_CENTER | Text::ALIGN_BLOCK_CENTER_X, 0.0f, 0.0f},
                        Case{Text::ALIGN_BLOCK_CENTER_Y, 0.0f, -0.25f}}) {
    Text text(&context, Keys::Glyph::DEFAULT_FONT);
    text.align(c.flags);
    text.write("AB  ");
    EXPECT_EQ(Cells(text), std::vector<int>{2});
    const auto glyphs = text.drawList();
    ASSERT_EQ(glyphs.size(), 2u);
    // Centring takes half of the 24 free cells and right alignment all of them. Adding the
    // horizontal block flag to a centred row brings it back to 0, and the vertical one moves the
    // single row by half its height of 0.5.
    EXPECT_FLOAT_EQ(glyphs[0].x, c.firstX) << c.flags;
    EXPECT_FLOAT_EQ(glyphs[1].x, c.firstX + 0.5f) << c.flags;
    EXPECT_FLOAT_EQ(glyphs[0].y, c.blockY) << c.flags;
  }
}

TEST_F(TextLayout, JustifyStretchesSpacesOfAllRowsButTheLast) {
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.maxWidth(4.0f);  // 8 cells
  text.align(Text::ALIGN_JUSTIFY);
  // The space glyph itself moves too: it would stand at 1.0 and goes to 1.0 + 3 * 0.5 = 2.5, which
  // makes the row end exactly at 4. The last row keeps its space at 1.0.
  text.write("AA BB\nCC DD");
  // Row 1 has 5 cells and one space: the space takes all 3 free cells.
  EXPECT_EQ(DrawnX(text), (std::vector<float>{0.0f, 0.5f, 2.5f, 3.0f, 3.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));
}

TEST_F(TextLayout, JustifyLeavesARowWithoutSpacesAlone) {
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.maxWidth(4.0f);
  text.align(Text::ALIGN_JUSTIFY);
  // The first row has five free cells but no space to share them out to, so its glyphs keep their
  // normal distance.
  text.write("AAA\nB");
  EXPECT_EQ(DrawnX(text), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.0f}));
}

TEST_F(TextLayout, GlyphLimitCountsAcrossRowsAndDrawsOneMore) {
  struct Case {
    int limit;
    size_t drawn;
  };
  // A limit of 2 draws A, B and C, so the count runs on into the second row; 100 stops at the four
  // glyphs there are.
  for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{3, 4}, Case{100, 4}}) {
    Text text(&context, Keys::Glyph::DEFAULT_FONT);
    text.write("AB \nCD");  // the trailing space is removed, the line feed makes no glyph
    text.subString(c.limit);
    EXPECT_EQ(text.drawList().size(), c.drawn) << c.limit;
  }
}

TEST_F(TextLayout, InputGlyphsFollowTheDeviceAndItsGlyphWidth) {
  struct Case {
    std::string device;
    std::string track;
    int cells;
  };
  // Jump is bound to the A button and the space key; keyboard "xl" glyphs are twice as wide.
  for (const Case& c : {Case{"Xbox Controller", "a", 2 + 1}, Case{"KEYBOARD", "xl_space", 2 + 2}}) {
    // The overlay manager is a shared instance and the device decides which glyph set is used, so
    // the event has to come before write().
    OverlayManager::instance()->handle(Event::JoystickChanged{c.device});
    Text text(&context, Keys::Glyph::DEFAULT_FONT);
    text.write("A {input:jump}");
    ASSERT_EQ(text.rows().size(), 1u);
    EXPECT_EQ(text.rows()[0].cells, c.cells) << c.device;
    EXPECT_EQ(text.rows()[0].glyphs.back().track, c.track);
    // The icon starts after the two characters of "A ", at 2 * 0.5 = 1, whatever its own width.
    EXPECT_FLOAT_EQ(text.rows()[0].glyphs.back().x, 1.0f);
  }
}

TEST_F(TextLayout, InputGlyphsOfTheSmallFontSitLower) {
  Text text(&context, Keys::Glyph::SMALL_GUI_FONT);
  text.write("{gui:ok}");
  ASSERT_EQ(text.rows().size(), 1u);
  // Text written without a position starts at y 0, so the 0.1 is the offset given to the icon.
  EXPECT_NEAR(text.rows()[0].glyphs[0].y, 0.1f, 1e-6);
}

TEST_F(TextLayout, LiveNumbersShowNothingWithoutAProfile) {
  // The callback answers 12 for whatever name it is asked, which prints as two characters. Without
  // a callback the marker leaves no row at all, not an empty one.
  Text withProfile(&context, [](const std::string&) { return 12.0; }, Keys::Glyph::DEFAULT_FONT);
  withProfile.write("{%i:coins}");
  EXPECT_EQ(Cells(withProfile), std::vector<int>{2});

  Text withoutProfile(&context, Keys::Glyph::DEFAULT_FONT);
  withoutProfile.write("{%i:coins}");
  EXPECT_EQ(withoutProfile.lines(), 0);
}

TEST_F(TextLayout, CapsLockUpperCasesPlainText) {
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  text.write("ab");
  // Tracks are named after the character code in hexadecimal: "a" is 0x61 and becomes "A", 0x41,
  // because caps lock is on unless switched off.
  EXPECT_EQ(text.rows()[0].glyphs[0].track, "_0x41");
  Text lower(&context, Keys::Glyph::DEFAULT_FONT);
  lower.capsLock(false);
  lower.write("ab");
  EXPECT_EQ(lower.rows()[0].glyphs[0].track, "_0x61");
}

TEST_F(TextLayout, AMissingGlyphSetFailsTheLayout) {
  OverlayManager::instance()->handle(Event::JoystickChanged{"Sony PS4 Controller"});
  Text text(&context, Keys::Glyph::DEFAULT_FONT);
  EXPECT_THROW(text.write("{input:jump}"), std::out_of_range);
}

} // namespace
} // namespace Velkor
