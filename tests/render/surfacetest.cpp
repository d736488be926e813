/*
 * Checks a Surface's placement matrix, grid conversions, texture rectangle, clipping and colour.
 * Tests take new surfaces from one factory, change them through setters and compare the results.
 * Corners are given in model space, -1 to 1 with y upwards, so (-1, 1) is the top left.
 */
#include "render/color.h"
#include "render/surface.h"
#include "render/vertex.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>

namespace Velkor {
namespace {

std::unique_ptr<Surface> NewSurface() {
  return std::unique_ptr<Surface>(new Surface(ScriptParameters(), glm::vec4(1.0f), nullptr));
}

void ExpectCorner(Surface& s, glm::vec2 model, glm::vec3 expected) {
  // The w of 1 lets the matrix's translation act on the corner.
  const glm::vec4 p = s.transformation() * glm::vec4(model, 0.0f, 1.0f);
  EXPECT_NEAR(p.x, expected.x, 1e-5) << model.x << "," << model.y;
  EXPECT_NEAR(p.y, expected.y, 1e-5) << model.x << "," << model.y;
  EXPECT_NEAR(p.z, expected.z, 1e-5);
}

TEST(Surface, TranslationIsTheTopLeftCornerAndScaleTheHalfExtents) {
  auto s = NewSurface();
  ExpectCorner(*s, {-1, 1}, {0, 0, 0});
  ExpectCorner(*s, {1, -1}, {2, -2, 0});

  s->scale(0.5f, 0.25f);
  s->translate(-0.2f, 0.6f, 2.0f);
  // Half extents of 0.5 and 0.25 make the surface 1 by 0.5, so the right edge is -0.2 + 1 = 0.8
  // and the bottom 0.6 - 0.5 = 0.1. The depth set as 2 is expected as 1.
  ExpectCorner(*s, {-1, 1}, {-0.2f, 0.6f, 1.0f});
  ExpectCorner(*s, {1, 1}, {0.8f, 0.6f, 1.0f});
  ExpectCorner(*s, {1, -1}, {0.8f, 0.1f, 1.0f});
  ExpectCorner(*s, {-1, -1}, {-0.2f, 0.1f, 1.0f});
}

TEST(Surface, HorizontalFlipMirrorsInPlaceAndVerticalFlipIsOnlyRecorded) {
  auto s = NewSurface();
  s->flip(FLIP_HORIZONTAL, true);
  ExpectCorner(*s, {-1, 1}, {2, 0, 0});
  s->rotate(30.0f);
  auto turned = NewSurface();
  turned->rotate(-30.0f);
  // A mirror reverses the sense of rotation: the right edge flipped and turned by 30 degrees must
  // land where the unflipped left edge lands at -30.
  const glm::vec4 a = s->transformation() * glm::vec4(1, 0, 0, 1);
  const glm::vec4 b = turned->transformation() * glm::vec4(-1, 0, 0, 1);
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);

  auto v = NewSurface();
  v->flip(FLIP_VERTICAL, true);
  EXPECT_TRUE(v->flipped(FLIP_VERTICAL));
  ExpectCorner(*v, {-1, 1}, {0, 0, 0});
}

TEST(Surface, GridHelpers) {
  auto s = NewSurface();
  s->translateGrid(3.0f, 4.0f, 5.0f);
  EXPECT_NEAR(s->translation().x, 0.08f * 3 - 0.04f, 1e-6);
  EXPECT_NEAR(s->translation().y, 0.13333334f * 4 + 0.06666667f, 1e-6);
  EXPECT_FLOAT_EQ(s->translation().z, 5.0f);
  // Not a round trip: cell (3, 4) is stored as the point (0.2, 0.6) and reads back as (2, 5).
  EXPECT_NEAR(s->translationGrid().first, 2.0f, 1e-5);
  EXPECT_NEAR(s->translationGrid().second, 5.0f, 1e-5);
  s->scaleGrid(2.0f, 3.0f);
  EXPECT_NEAR(s->scaling().first, 0.08f, 1e-6);
  EXPECT_NEAR(s->scaling().second, 0.2f, 1e-6);
  EXPECT_NEAR(s->gridSize().first, 2.0f, 1e-5);
  EXPECT_NEAR(s->gridSize().second, 3.0f, 1e-5);
}

TEST(Surface, TexelShrinksTheLeftAndTopEdges) {
  auto s = NewSurface();
  s->texU = 0.25f;
  s->texV = 0.5f;
  s->texWidth = 0.125f;
  s->texHeight = 0.0625f;
  float out[4];
  s->texel(0.0, out);
  // The size loses exactly what the origin gains, so the right and bottom edges stay at 0.375 and
  // 0.5625.
  EXPECT_FLOAT_EQ(out[0], 0.125f - 1e-6f);
  EXPECT_FLOAT_EQ(out[1], 0.0625f - 1e-6f);
  EXPECT_FLOAT_EQ(out[2], 0.25f + 1e-6f);
  EXPECT_FLOAT_EQ(out[3], 0.5f + 1e-6f);
}

TEST(Surface, ClippingMovesTheVertexAndItsTextureCoordinate) {
  auto s = NewSurface();
  s->scale(0.5f, 0.5f);
  const float span[2] = {0.25f, 0.25f};
  Vertex v{-1.2f, 0.0f, 0.0f, 1.0f, 1, 1, 1, 1, 0.0f, 0.0f, 0.0f};
  s->clip(&v, span);
  EXPECT_FLOAT_EQ(v.x, -1.2f) << "clipping starts disabled";
  s->enableClipping();
  s->clip(&v, span);
  EXPECT_FLOAT_EQ(v.x, -1.0f);
  // The vertex moved 0.2 across a surface 1 wide whose texture spans 0.25, so u grows by 0.2 *
  // 0.25 = 0.05.
  EXPECT_NEAR(v.u, 0.05f, 1e-6);
}

TEST(Surface, ColourKeepsAlpha) {
  auto s = NewSurface();
  s->alpha(0.25f);
  s->color(Color(255, 0, 51));
  EXPECT_FLOAT_EQ(s->color().r, 1.0f);
  EXPECT_FLOAT_EQ(s->color().b, 0.2f);
  EXPECT_FLOAT_EQ(s->color().a, 0.25f);
}

} // namespace
} // namespace Velkor
