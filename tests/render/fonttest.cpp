/*
 * Checks how a character code becomes the name of a glyph track, which registration of a font name
 * wins, and how large a glyph quad is. The cache is one shared instance reached through get(), so
 * the tests that use it run on a fixture that supplies a composer and resources.
 */
#include "render/fontcache.h"
#include "render/surface.h"
#include "support/textfixture.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

TEST(FontMap, NamesGlyphTracksInLowerCaseHexAndFallsBackToTheSpace) {
  EXPECT_EQ(Font::FontMap.size(), 93u);
  EXPECT_EQ(Font::GlyphTrack(0x41), "_0x41");
  EXPECT_EQ(Font::GlyphTrack(0xC3A4), "_0xc3a4");
  EXPECT_EQ(Font::GlyphTrack(0xE28093), "_0xe28093");
  // This code and 0xC3BC have no entry in the map, so both lookups give the space's track.
  EXPECT_EQ(Font::GlyphTrack(0x5B), "_0x20");
  EXPECT_EQ(Font::GlyphTrack(0xC3BC), "_0x20");
}

using FontCache = Tests::HeadlessText;

TEST_F(FontCache, KeepsTheFirstRegistrationOfAName) {
  const Font::FontFace first = Font::Cache::get().font(Keys::Glyph::DEFAULT_FONT);
  EXPECT_FLOAT_EQ(first.scale, 0.5f);
  Font::Cache::get().add(Keys::Glyph::DEFAULT_FONT, 0.9f,
                         Font::MakeGlyphSheet(composer.get(), context.resources.at(Keys::Glyph::DEFAULT_FONT)));
  const Font::FontFace again = Font::Cache::get().font(Keys::Glyph::DEFAULT_FONT);
  // The second add() asked for 0.9, yet scale and sheet pointer are unchanged: it replaced
  // nothing.
  EXPECT_FLOAT_EQ(again.scale, 0.5f);
  EXPECT_EQ(again.sheet, first.sheet);
  EXPECT_THROW(Font::Cache::get().font("RESOURCES\\FONT\\NONE"), std::out_of_range);
}

TEST_F(FontCache, GlyphSheetsAreSizedToOneGlyphCell) {
  // A 32x16 sheet of two 16x16 frames: one grid cell.
  const auto sheet = Font::MakeGlyphSheet(composer.get(), context.resources.at(Keys::Glyph::DEFAULT_FONT));
  EXPECT_FLOAT_EQ(sheet->gridSize().first, 1.0f);
  EXPECT_FLOAT_EQ(sheet->gridSize().second, 1.0f);
}

} // namespace
} // namespace Velkor
