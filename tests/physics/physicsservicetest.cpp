#include "physics/physicsservice.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace Velkor;
using namespace Velkor::PhysicsService;

namespace {

// Shaped like the resource property record: the rule reads it by field name.
struct ResourceProperty {
  int physics = 0;
  int signal = 0;
  int type = 0;
  int behaviour = 0;
  float baseDamage = 0.0f;
  bool activated = false;
  bool resolve = true;
  bool gravity = false;
  bool visible = true;
  std::string script;
  bool treatAsCollider = false;
  bool smoothed = false;
};

// Stands for "no body written".
PhysicalProperties* const UNTOUCHED = reinterpret_cast<PhysicalProperties*>(0x1);

struct RuleCase {
  const char* name;
  BodyProperty property;
  float depth;
  int kind;
  int physicsOverride;
  // Expected: 0 none, 1 collision body, 2 interaction-only body.
  int body;
  InteractionType type;
  PhysicsObjectType physicsType;
};

BodyProperty Typed(int type, int physics = 0) {
  BodyProperty p;
  p.type = type;
  p.physics = physics;
  return p;
}

BodyProperty SolidOffLayer(int type) {
  BodyProperty p = Typed(type);
  p.treatAsCollider = true;
  return p;
}

const RuleCase RULES[] = {
  {"collision layer, default property", {}, 0.0f, 0, 0, 1, 0, Physics::STATIC},
  {"other layer, default property", {}, 0.5f, 0, 0, 0, 0, 0},
  {"other layer with an object type", Typed(5, 1), 0.5f, 0, 0, 2, 5, Physics::DYNAMIC},
  {"treatAsCollider off the collision layer", SolidOffLayer(5), 0.5f, 0, 0, 1, 5, Physics::STATIC},
  {"kind 7 makes an edge portal", Typed(5), 0.0f, 7, 0, 1, Physics::EDGE_PORTAL, Physics::STATIC},
  {"kind 8 makes a camera snap", Typed(5), 0.0f, 8, 0, 1, Physics::CAMERA_SNAP, Physics::STATIC},
  {"kind 7 off the collision layer", Typed(0), 0.5f, 7, 0, 0, 0, 0},
  {"override 1 forces dynamic", Typed(0, 0), 0.0f, 0, 1, 1, 0, Physics::DYNAMIC},
  {"override 2 forces static", Typed(0, 1), 0.0f, 0, 2, 1, 0, Physics::STATIC},
  {"no override keeps the property's type", Typed(0, 1), 0.0f, 0, 0, 1, 0, Physics::DYNAMIC},
};

TEST(PhysicsService, BodyRuleTable) {
  for (const RuleCase& c : RULES) {
    TilePhysicsEngine engine;
    PhysicalProperties* slot = UNTOUCHED;
    RegisterItem(c.property, &engine, {{0, 1, 0.08f, 0.1333333f}, c.depth, c.kind, c.physicsOverride, &slot});
    if (c.body == 0) {
      EXPECT_EQ(slot, UNTOUCHED) << c.name;
      EXPECT_TRUE(engine.interactionBodies().empty() && engine.staticBodies().empty() &&
                  engine.dynamicBodies().empty())
        << c.name;
      continue;
    }
    ASSERT_NE(slot, UNTOUCHED) << c.name;
    EXPECT_EQ(slot->interactionType, c.type) << c.name;
    EXPECT_EQ(slot->physicsType, c.physicsType) << c.name;
    EXPECT_EQ(engine.interactionBodies().count(slot), c.body == 2 ? 1u : 0u) << c.name;
    const auto& owning = c.physicsType == Physics::DYNAMIC ? engine.dynamicBodies() : engine.staticBodies();
    EXPECT_EQ(owning.count(slot), c.body == 1 ? 1u : 0u) << c.name;
  }
}

TEST(PhysicsService, CollisionBodyTakesThePropertyValues) {
  TilePhysicsEngine engine;
  BodyProperty property = Typed(9);
  property.signal = 1;
  property.behaviour = 4;
  property.baseDamage = 2.5f;
  property.activated = true;
  property.resolve = false;
  property.gravity = true;
  PhysicalProperties* body = nullptr;
  RegisterItem(property, &engine, {{0, 1, 0.5f, 0.5f}, 0.0f, 0, 0, &body});
  EXPECT_EQ(body->signal, 1);
  EXPECT_EQ(body->behaviour, 4);
  EXPECT_FLOAT_EQ(body->baseDamage, 2.5f);
  EXPECT_FLOAT_EQ(body->mass, 0.0f);
  EXPECT_TRUE(body->activated);
  EXPECT_FALSE(body->resolveDynamic);
  EXPECT_TRUE(body->gravity);
  EXPECT_EQ(body->bb, (BoundingBox{0, 1, 0.5f, 0.5f}));
}

TEST(PhysicsService, KindTwoShrinksTheBodyAboutItsCentre) {
  TilePhysicsEngine engine;
  PhysicalProperties* body = nullptr;
  const BoundingBox box{0.04f, 0.2f, 0.08f, 0.1333333f};
  RegisterItem({}, &engine, {box, 0.0f, 2, 0, &body});
  EXPECT_NEAR(body->bb.width, 0.079f, 1e-6);
  EXPECT_NEAR(body->bb.height, 0.1323333f, 1e-6);
  EXPECT_NEAR(body->bb.center().first, box.center().first, 1e-6);
  EXPECT_NEAR(body->bb.center().second, box.center().second, 1e-6);
}

TEST(PhysicsService, LevelSetUpLooksUpDrawableSurfacesAndTypesScripts) {
  std::unordered_map<std::string, ResourceProperty> properties;
  properties["TILE"] = {};
  properties["CHEST"].type = 11;
  properties["BACKDROP"].type = 3;
  PhysicalProperties *tile = nullptr, *chest = nullptr, *scripted = nullptr, *empty = UNTOUCHED,
                     *scriptedChest = nullptr, *backdropBody = nullptr;
  const BoundingBox box{0, 1, 0.08f, 0.1333333f};
  const std::vector<LevelSurface> surfaces = {
    {{box, 0.0f, 0, 0, &tile}, true, "TILE", false},
    {{box, 0.3f, 0, 0, &chest}, true, "CHEST", false},
    {{box, 0.3f, 0, 0, &scripted}, false, "", true},
    {{box, 0.3f, 0, 0, &empty}, false, "NOT IN THE TABLE", false},
    {{box, 0.3f, 0, 0, &scriptedChest}, true, "CHEST", true},
  };
  const LevelSurface backdrop{{{-1, 1, 2, 2}, 0.0f, 0, 0, &backdropBody}, true, "BACKDROP", true};

  auto engine = CreatePhysicsEngine(surfaces, &backdrop, properties);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(engine->staticBodies().count(tile), 1u);
  EXPECT_EQ(chest->interactionType, 11);
  EXPECT_EQ(scripted->interactionType, Physics::SCRIPTED_OBJECT);
  EXPECT_EQ(empty, UNTOUCHED);
  EXPECT_EQ(scriptedChest->interactionType, 11);
  // The backdrop keeps its own type and never collides.
  ASSERT_NE(backdropBody, nullptr);
  EXPECT_EQ(backdropBody->interactionType, 3);
  EXPECT_EQ(engine->interactionBodies().count(backdropBody), 1u);

  // Spawned later, a scripted surface keeps type 0 and so gets no body off the collision layer.
  PhysicalProperties* spawned = UNTOUCHED;
  RegisterItem({}, engine.get(), {box, 0.3f, 0, 0, &spawned});
  EXPECT_EQ(spawned, UNTOUCHED);
}

TEST(PhysicsService, LevelSetUpWithoutBackdropTypeOrWithAMissingKey) {
  std::unordered_map<std::string, ResourceProperty> properties;
  properties["BACKDROP"] = {};
  PhysicalProperties* backdropBody = UNTOUCHED;
  const LevelSurface backdrop{{{-1, 1, 2, 2}, -0.99f, 0, 0, &backdropBody}, true, "BACKDROP", false};
  auto engine = CreatePhysicsEngine({}, &backdrop, properties);
  EXPECT_EQ(backdropBody, UNTOUCHED);
  EXPECT_TRUE(engine->interactionBodies().empty());

  PhysicalProperties* body = nullptr;
  const std::vector<LevelSurface> missing = {{{{0, 1, 1, 1}, 0.0f, 0, 0, &body}, true, "MISSING", false}};
  EXPECT_THROW(CreatePhysicsEngine(missing, nullptr, properties), std::out_of_range);
}

} // namespace
