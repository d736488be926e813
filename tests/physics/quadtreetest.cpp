/*
 * Exercises a quadtree of item pointers over a square from -15 to 15 on both axes: where items are
 * filed, what a query reports and what removal finds. The tree reads an item's box through a
 * callback, but filing happens only on insert. The tests use that gap: they move an item without
 * filing it again and see from the queries which node still holds it.
 */
#include "physics/quadtree.h"

#include <gtest/gtest.h>

using namespace Velkor;

namespace {

struct Item {
  BoundingBox box;
};

class QuadTreeTest : public ::testing::Test {
protected:
  QuadTree<Item*> tree{{-15, 15, 30, 30}, [](Item* item) { return item->box; }, 0};
  std::unordered_set<Item*> found;

  // Clears the earlier result first, so found afterwards holds just this query's items.
  bool finds(const BoundingBox& area) {
    tree.query(area, &found, true);
    return !found.empty();
  }
};

// An area in the bottom-right quarter: it reaches the root and that quarter only.
const BoundingBox BOTTOM_RIGHT_AREA{9, -9, 3, 3};
// Strictly inside the root's edges, yet it crosses into all four quarters.
const BoundingBox EVERYWHERE{-14.5f, 14.5f, 29, 29};

// Sideways an item must lie strictly inside the root, so a left edge at -15 is refused. Vertically
// there is a small tolerance, which lets a top of 15.0005 in.
TEST_F(QuadTreeTest, InsertRejectsItemsNotStrictlyInsideHorizontally) {
  Item onEdge{{-15, 14, 1, 1}};
  Item justInside{{-14.99f, 14, 1, 1}};
  Item pokingAboveTop{{0.5f, 15.0005f, 1, 1}};
  EXPECT_FALSE(tree.insert(&onEdge));
  EXPECT_TRUE(tree.insert(&justInside));
  EXPECT_TRUE(tree.insert(&pokingAboveTop));
  tree.query({-15.5f, 15.5f, 31, 31}, &found, true);
  EXPECT_EQ(found, (std::unordered_set<Item*>{&justInside, &pokingAboveTop}));
}

// Where an item was placed shows once it moves without being re-inserted: only queries
// that reach its node still see it.
TEST_F(QuadTreeTest, ItemsLiveInTheDeepestNodeThatContainsThem) {
  Item sixteenth{{-14, 14, 1, 1}};
  Item crossingCentre{{-0.5f, 14, 1, 1}};
  Item fullQuarterHeight{{-14, 15, 1, 15}};
  Item onCentreLine{{0, 15, 1, 15}};
  for (Item* item : {&sixteenth, &crossingCentre, &fullQuarterHeight, &onCentreLine}) {
    ASSERT_TRUE(tree.insert(item));
    // The new box lies inside BOTTOM_RIGHT_AREA, so from here on only the node an item was filed
    // in decides whether that query sees it.
    item->box = {10, -10, 1, 1};
  }
  tree.query(BOTTOM_RIGHT_AREA, &found, true);
  // One item spans the vertical centre line and the other starts exactly on it, which is not
  // strictly inside the right half, so both stay in the root. The other two went into the top-left
  // quarter, which this query does not reach.
  EXPECT_EQ(found, (std::unordered_set<Item*>{&crossingCentre, &onCentreLine}));
  tree.query(EVERYWHERE, &found, true);
  EXPECT_EQ(found.size(), 4u);
}

TEST_F(QuadTreeTest, RemoveFindsMovedItemsAndDoubleInsertKeepsOneEntry) {
  Item item{{-14, 14, 1, 1}};
  EXPECT_TRUE(tree.insert(&item));
  EXPECT_TRUE(tree.insert(&item));
  item.box = {10, -10, 1, 1};
  // Removal must not trust the current box, which now points to the opposite quarter. One removal
  // is enough after two inserts into the same node.
  EXPECT_TRUE(tree.remove(&item));
  EXPECT_FALSE(finds(EVERYWHERE));
  EXPECT_FALSE(tree.remove(&item));
}

TEST_F(QuadTreeTest, ItemInsertedInTwoNodesIsReportedOnceAndRemovedFromOne) {
  Item item{{-14, 14, 1, 1}};
  tree.insert(&item);
  item.box = {10, -10, 1, 1};
  tree.insert(&item);
  tree.query(EVERYWHERE, &found, true);
  EXPECT_EQ(found.size(), 1u);
  // Depth-first: the top-left copy goes first, the bottom-right one stays.
  EXPECT_TRUE(tree.remove(&item));
  // This query does not reach the top-left node, so a hit proves that the bottom-right copy is the
  // one left.
  EXPECT_TRUE(finds(BOTTOM_RIGHT_AREA));
  EXPECT_TRUE(tree.remove(&item));
  EXPECT_FALSE(finds(EVERYWHERE));
}

TEST_F(QuadTreeTest, QueryNeedsPositiveOverlap) {
  Item item{{1, 2, 1, 1}};
  Item zeroed{BoundingBox::ZeroedBox};
  tree.insert(&item);
  tree.insert(&zeroed);
  EXPECT_FALSE(finds(BoundingBox::ZeroedBox));
  EXPECT_FALSE(finds({2, 2, 1, 1}));  // shares the right edge
  EXPECT_FALSE(finds({1, 3, 1, 1}));  // shares the top edge
  EXPECT_TRUE(finds({-1, 3, 3, 3}));
  EXPECT_EQ(found, std::unordered_set<Item*>{&item});
}

TEST_F(QuadTreeTest, QueryClearsOnlyWhenAsked) {
  Item a{{1, 2, 1, 1}};
  Item b{{-5, -5, 1, 1}};
  Item stranger{{0, 0, 0.1f, 0.1f}};
  tree.insert(&a);
  tree.insert(&b);
  found.insert(&stranger);
  // The stranger was never inserted, so it stays in the result only because this query adds
  // without clearing.
  tree.query({0.5f, 2.5f, 1, 1}, &found, false);
  EXPECT_EQ(found, (std::unordered_set<Item*>{&stranger, &a}));
  tree.query({-5.5f, -4.5f, 1, 1}, &found, true);
  EXPECT_EQ(found, std::unordered_set<Item*>{&b});
}

// The third constructor argument is the starting depth, and at 2 the tree no longer splits. The
// moved item is therefore still found, where a tree started at 0 would have it in a top-left node
// out of the query's reach.
TEST(QuadTree, RootBuiltAtDepthTwoIsOneLeaf) {
  QuadTree<Item*> leaf({-15, 15, 30, 30}, [](Item* item) { return item->box; }, 2);
  Item item{{-14, 14, 1, 1}};
  ASSERT_TRUE(leaf.insert(&item));
  item.box = {10, -10, 1, 1};
  std::unordered_set<Item*> found;
  leaf.query(BOTTOM_RIGHT_AREA, &found, true);
  EXPECT_EQ(found.size(), 1u);
}

} // namespace
