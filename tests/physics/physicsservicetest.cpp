/*
 * Checks which kind of body, if any, RegisterBody makes from a surface's property, layer depth,
 * level kind and physics override, and what it copies into that body. The result is read in two
 * places that must agree: the slot the caller passes in, and the engine's static, dynamic and
 * interaction sets.
 */
#include "physics/physicsservice.h"

#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::PhysicsService;

// The set-up from a loaded level (its lookups, scripted surfaces, the backdrop and level
// kinds 2, 7 and 8) is tested on real surfaces in tests/world/roomphysicstest.cpp.
namespace {

// Stands for "no body written".
PhysicalProperties* const UNTOUCHED = reinterpret_cast<PhysicalProperties*>(0x1);

struct RuleCase {
  const char* name;
  SurfaceProperty property;
  // 0 is the collision layer, where even a default property makes a solid body; at 0.5 the
  // property itself has to give a reason for one.
  float depth;
  int kind;
  // 0 keeps the property's own physics type; 2 makes the body static even if the property says
  // dynamic.
  int physicsOverride;
  // Expected: 0 none, 1 collision body, 2 interaction-only body.
  int body;
  InteractionType type;
  PhysicsObjectType physicsType;
};

SurfaceProperty Typed(int type, int physics = 0) {
  SurfaceProperty p;
  p.type = type;
  p.physics = physics;
  return p;
}

// Without the flag, a type 5 surface off the collision layer gets an interaction-only body; the
// flag makes it a collision body.
SurfaceProperty SolidOffLayer(int type) {
  SurfaceProperty p = Typed(type);
  p.treatAsCollider = true;
  return p;
}

const RuleCase RULES[] = {
  {"collision layer, default property", {}, 0.0f, 0, 0, 1, 0, Physics::STATIC},
  {"other layer, default property", {}, 0.5f, 0, 0, 0, 0, 0},
  {"other layer with an object type", Typed(5, 1), 0.5f, 0, 0, 2, 5, Physics::DYNAMIC},
  {"treatAsCollider off the collision layer", SolidOffLayer(5), 0.5f, 0, 0, 1, 5, Physics::STATIC},
  {"kind 7 off the collision layer", Typed(0), 0.5f, 7, 0, 0, 0, 0},
  {"override 2 forces static", Typed(0, 1), 0.0f, 0, 2, 1, 0, Physics::STATIC},
  {"no override keeps the property's type", Typed(0, 1), 0.0f, 0, 0, 1, 0, Physics::DYNAMIC},
};

TEST(PhysicsService, BodyRuleTable) {
  for (const RuleCase& c : RULES) {
    // A fresh engine for each row, since the checks below expect empty sets when no body is made.
    TilePhysicsEngine engine;
    // Starting from a marker instead of null tells a slot that was left alone from one that was
    // set to null.
    PhysicalProperties* slot = UNTOUCHED;
    RegisterBody(c.property, &engine, {{0, 1, 0.08f, 0.1333333f}, c.depth, c.kind, c.physicsOverride, &slot});
    if (c.body == 0) {
      EXPECT_EQ(slot, UNTOUCHED) << c.name;
      EXPECT_TRUE(engine.interactionBodies().empty() && engine.staticBodies().empty() &&
                  engine.dynamicBodies().empty())
        << c.name;
      continue;
    }
    // Stops the test before the marker address could be dereferenced below.
    ASSERT_NE(slot, UNTOUCHED) << c.name;
    EXPECT_EQ(slot->interactionType, c.type) << c.name;
    EXPECT_EQ(slot->physicsType, c.physicsType) << c.name;
    EXPECT_EQ(engine.interactionBodies().count(slot), c.body == 2 ? 1u : 0u) << c.name;
    // An interaction-only body still carries a physics type, so the set that type points to is
    // checked for its absence too.
    const auto& owning = c.physicsType == Physics::DYNAMIC ? engine.dynamicBodies() : engine.staticBodies();
    EXPECT_EQ(owning.count(slot), c.body == 1 ? 1u : 0u) << c.name;
  }
}

TEST(PhysicsService, CollisionBodyTakesThePropertyValues) {
  TilePhysicsEngine engine;
  SurfaceProperty property = Typed(9);
  property.signal = 1;
  property.behaviour = 4;
  property.baseDamage = 2.5f;
  property.activated = true;
  property.resolve = false;
  property.gravity = true;
  PhysicalProperties* body = nullptr;
  RegisterBody(property, &engine, {{0, 1, 0.5f, 0.5f}, 0.0f, 0, 0, &body});
  EXPECT_EQ(body->signal, 1);
  EXPECT_EQ(body->behaviour, 4);
  EXPECT_FLOAT_EQ(body->baseDamage, 2.5f);
  EXPECT_FLOAT_EQ(body->mass, 0.0f);
  EXPECT_TRUE(body->activated);
  // The property's resolve flag arrives as resolveDynamic.
  EXPECT_FALSE(body->resolveDynamic);
  EXPECT_TRUE(body->gravity);
  EXPECT_EQ(body->bb, (BoundingBox{0, 1, 0.5f, 0.5f}));
}

} // namespace
