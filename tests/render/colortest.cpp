/*
 * Checks how colours are read from text and how grid cells map to normalized device coordinates
 * and back, using tables of inputs and expected values.
 */
#include "render/color.h"
#include "render/gridcoordsystem.h"

#include <gtest/gtest.h>

using namespace Velkor;

TEST(Color, ParsesTextForms) {
  // Seven characters are read as red, green and blue; from eight on, the two digits after the #
  // are skipped. Each pair is read up to its first character that is not a hex digit: "zz" gives
  // 0, "1z" gives 1 and "a\t" gives 10. Characters past the ninth are ignored.
  const struct {
    const char* text;
    Color expected;
  } cases[] = {
      {"#ff3c78a0", {60, 120, 160}}, {"#3c78a0", {60, 120, 160}}, {"#FF0000", {255, 0, 0}},
      {"#80FF0000", {255, 0, 0}},    {"#123456", {0x12, 0x34, 0x56}}, {"#ff123456", {0x12, 0x34, 0x56}},
      {"#ffzz1zAb", {0, 1, 0xAB}},   {"#ff0102034", {1, 2, 3}},   {"#ff01020", {1, 2, 0}}, // 8 chars: blue from one
      {"#ff01020f", {1, 2, 15}},     {"#ff +1-a\tb", {0, 1, 10}},
  };
  for (const auto& c : cases) EXPECT_EQ(Color(c.text), c.expected) << c.text;
  for (const char* tooShort : {"", "#", "#1", "#12", "#1234", "#12345", "ffffff"}) {
    EXPECT_THROW(Color{std::string(tooShort)}, std::out_of_range) << tooShort;
  }
  EXPECT_EQ(Color(), Color(0, 0, 0));
  EXPECT_EQ(Color::MenuRed, Color(168, 16, 0));
  EXPECT_EQ(Color::CharmMovement, Color::LighterBlue);
}

TEST(GridCoordSystem, ConvertsBothWays) {
  // The grid is 25 by 15 cells over a range of 2, so x = 12 gives 12 * 0.08 + 0.04 = 1.0, the
  // centre of the cell. Widths and heights come out as half extents, which is why 25 becomes 1.0,
  // and z is divided by 100.
  const struct {
    GridCoordSystem::GridElement grid;
    GridCoordSystem::NdcElement ndc;
  } cases[] = {
      {{0, 0, 0, 1, 1}, {0.04f, -0.06666667f, 0, 0.04f, 0.06666667f}},
      {{12, 7, 50, 25, 15}, {1.0f, 0.8666667f, 0.5f, 1.0f, 1.0f}},
      {{-13, 8, 0, 25, 15}, {-1.0f, 1.0f, 0, 1.0f, 1.0f}},
  };
  const auto expectNear = [](const auto& a, const auto& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
    EXPECT_NEAR(a.w, b.w, 1e-5);
    EXPECT_NEAR(a.h, b.h, 1e-5);
  };
  for (const auto& c : cases) {
    expectNear(GridCoordSystem::TranslateGridToNdc(c.grid), c.ndc);
    expectNear(GridCoordSystem().translateNdcToGrid(c.ndc), c.grid);
    expectNear(GridCoordSystem::TranslateNdcToGrid(GridCoordSystem().translateGridToNdc(c.grid)), c.grid);
  }
  EXPECT_FLOAT_EQ(GridCoordSystem::Unit.w, 0.08f);
  EXPECT_FLOAT_EQ(GridCoordSystem::Unit.h, 0.13333334f);
}
