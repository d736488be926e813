/*
 * Pins down the box arithmetic that collision handling rests on: whether boxes overlap, contain
 * one another or contain a point, how deep they overlap from each side, and which way a moving box
 * is pushed out. A box is left, top, width and height with y pointing up, so {0, 1, 1, 1} covers 0
 * to 1 on both axes. Many rows sit on an edge or just beside it, where strict and tolerant
 * comparisons part.
 */
#include "physics/culling.h"
#include "physics/edgedetector.h"

#include <gtest/gtest.h>

using namespace Velkor;

namespace {

struct OverlapCase {
  const char* name;
  BoundingBox a;
  BoundingBox b;
  bool overlap;
};

// Boxes that only touch do not overlap. The zeroed box overlaps nothing, not even a box around the
// origin, yet a zero-size box at (0.5, 0.5) does overlap: being all zero is the special case, not
// having no area.
const OverlapCase OVERLAPS[] = {
  {"crossing", {0, 1, 1, 1}, {0.5f, 0.5f, 1, 1}, true},
  {"contained", {0, 1, 1, 1}, {0.25f, 0.75f, 0.5f, 0.5f}, true},
  {"shared vertical edge", {0, 1, 1, 1}, {1, 1, 1, 1}, false},
  {"shared horizontal edge", {0, 1, 1, 1}, {0, 0, 1, 1}, false},
  {"corner touch", {0, 1, 1, 1}, {1, 0, 1, 1}, false},
  {"apart", {0, 1, 1, 1}, {3, 1, 1, 1}, false},
  {"zeroed box with itself", BoundingBox::ZeroedBox, BoundingBox::ZeroedBox, false},
  {"zeroed box inside a box", {-1, 1, 2, 2}, BoundingBox::ZeroedBox, false},
  {"zero-size box that is not zeroed", {0.5f, 0.5f, 0, 0}, {0, 1, 1, 1}, true},
};

TEST(Culling, PartialOverlapTable) {
  const Culling culling;
  for (const OverlapCase& c : OVERLAPS) {
    EXPECT_EQ(culling.hasPartialOverlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on the argument order, so a zeroed box has to be rejected on
    // either side.
    EXPECT_EQ(culling.hasPartialOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

// The vertical slack lies between 0.0005 and 0.002, while sideways an equal edge already fails. A
// top of 0.4995 with height 0.5 puts the bottom at -0.0005, which still counts as inside.
TEST(Culling, FirstInsideSecondHasVerticalToleranceOnly) {
  const Culling culling;
  const BoundingBox container{0, 1, 1, 1};
  struct Case {
    const char* name;
    BoundingBox a;
    bool inside;
  } cases[] = {
    {"well inside", {0.25f, 0.75f, 0.5f, 0.5f}, true},
    {"top 0.0005 above", {0.25f, 1.0005f, 0.5f, 0.5f}, true},
    {"top on the top edge", {0.25f, 1.0f, 0.5f, 0.5f}, true},
    {"bottom 0.0005 below", {0.25f, 0.4995f, 0.5f, 0.5f}, true},
    {"top 0.002 above", {0.25f, 1.002f, 0.5f, 0.5f}, false},
    {"shares the left edge", {0, 0.75f, 0.5f, 0.5f}, false},
    {"shares the right edge", {0.5f, 0.75f, 0.5f, 0.5f}, false},
    {"wider than the container", {-0.5f, 0.75f, 2, 0.5f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(culling.firstInsideSecond(c.a, container), c.inside) << c.name;
}

TEST(Culling, ContainsPointStrictlyAndWithExtents) {
  const Culling culling;
  const BoundingBox box{0, 1, 1, 1};
  EXPECT_TRUE(culling.containsPoint(box, {0.5f, 0.5f}));
  EXPECT_FALSE(culling.containsPoint(box, {0.0f, 0.5f}));
  EXPECT_FALSE(culling.containsPoint(box, {0.5f, 1.0f}));
  EXPECT_FALSE(culling.containsPoint(box, {1.2f, 0.5f}));
  // An extent of 0.25 moves the right edge to 1.25, past the point at 1.2. With 0.2 the edge only
  // reaches the point, and the comparison is strict.
  EXPECT_TRUE(culling.containsPoint(box, {1.2f, 0.5f}, 0.25f, 0.0f));
  EXPECT_FALSE(culling.containsPoint(box, {1.2f, 0.5f}, 0.2f, 0.0f));
  EXPECT_TRUE(culling.containsPoint(box, {0.5f, -0.1f}, 0.0f, 0.15f));
}

struct NormalCase {
  const char* name;
  BoundingBox a;
  BoundingBox b;
  // The way a is pushed, so sinking into a floor gives CONTACT_UP. The smallest depth decides: in
  // "corner, shallower sideways" a is 0.125 deep from the left and 0.5 from above, so left wins.
  ContactSide side;
};

// a is the moving box, b the obstacle.
const NormalCase NORMALS[] = {
  {"sunk 0.01 into a floor", {0, 0.09f, 0.1f, 0.1f}, {-1, 0, 2, 0.2f}, CONTACT_UP},
  {"head 0.01 into a ceiling", {0, 0.01f, 0.1f, 0.1f}, {-1, 0.2f, 2, 0.2f}, CONTACT_DOWN},
  {"0.01 into a wall from the left", {0.41f, 0.5f, 0.1f, 0.1f}, {0.5f, 1, 0.2f, 2}, CONTACT_LEFT},
  {"0.01 into a wall from the right", {0.69f, 0.5f, 0.1f, 0.1f}, {0.5f, 1, 0.2f, 2}, CONTACT_RIGHT},
  {"resting exactly on top", {0, 0.1f, 0.1f, 0.1f}, {-1, 0, 2, 0.2f}, CONTACT_NONE},
  {"identical, wider than tall", {0, 1, 2, 1}, {0, 1, 2, 1}, CONTACT_UP},
  {"identical, square", {0, 1, 1, 1}, {0, 1, 1, 1}, CONTACT_UP},
  {"identical, taller than wide", {0, 1, 1, 2}, {0, 1, 1, 2}, CONTACT_RIGHT},
  {"corner with equal depths: vertical wins", {0, 0.25f, 0.5f, 0.5f}, {0.25f, 0, 4, 4}, CONTACT_UP},
  {"corner, shallower sideways", {0, 0.5f, 0.375f, 1}, {0.25f, 0, 4, 4}, CONTACT_LEFT},
  {"corner below, shallower down", {0, -3.75f, 0.5f, 0.5f}, {0.25f, 0, 4, 4}, CONTACT_DOWN},
  {"0.01 past a floor's left end, 0.05 deep", {-1.09f, 0.05f, 0.1f, 0.1f}, {-1, 0, 2, 0.2f}, CONTACT_LEFT},
};

TEST(EdgeDetector, NormalTable) {
  const EdgeDetector detector;
  // Indexed by the contact side, so the order here must follow the numeric values of ContactSide.
  const glm::vec4 byCode[] = {NORM_LEFT, NORM_RIGHT, NORM_UP, NORM_DOWN, NORM_ZERO};
  for (const NormalCase& c : NORMALS) {
    EXPECT_EQ(detector.findSmallestDepth(c.a, c.b), c.side) << c.name;
    EXPECT_EQ(detector.findNormal(c.a, c.b), byCode[c.side]) << c.name;
  }
  EXPECT_EQ(NORM_UP, glm::vec4(0, 1, 0, 0));
  EXPECT_EQ(NORM_LEFT, glm::vec4(-1, 0, 0, 0));
}

TEST(EdgeDetector, PenetrationDepthTable) {
  const EdgeDetector detector;
  struct Case {
    BoundingBox a;
    BoundingBox b;
    // How far a must move each way to get clear: left is a's right edge minus b's left edge, up is
    // b's top minus a's bottom. A negative depth is a gap, as in the third row: a ends at -1 and b
    // starts at 0, so left is -1.
    PenetrationDepth depth;
  } cases[] = {
    {{0, 0.25f, 0.5f, 0.5f}, {0.25f, 0, 4, 4}, {0.25, 4.25, 0.25, 4.25}},
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {{-2, 1, 1, 1}, {0, 1, 1, 1}, {-1, 3, 1, 1}},
    {{0, 0.5f, 0.5f, 0.25f}, {0, 1, 1, 1}, {0.5, 1, 0.75, 0.5}},
  };
  for (const Case& c : cases) {
    const PenetrationDepth d = detector.findPenetrationDepth(c.a, c.b);
    EXPECT_DOUBLE_EQ(d.left, c.depth.left);
    EXPECT_DOUBLE_EQ(d.right, c.depth.right);
    EXPECT_DOUBLE_EQ(d.up, c.depth.up);
    EXPECT_DOUBLE_EQ(d.down, c.depth.down);
  }
}

} // namespace
