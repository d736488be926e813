/*
 * Checks the physics and box helpers that scripts get, by running Lua snippets in a room with two
 * blocks. The script's entity is given the body of the block at grid (0, 0), so that queries can
 * be seen to leave it out and report the other one. Each snippet returns its findings as one
 * string, which the test compares. Boxes have their top left corner in x and y and extend right
 * and down. A last test converts a box to a script table without running a script.
 */
#include "physics/phys.h"
#include "physics/physicsquery.h"
#include "gameplay/player/player.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/physicslua.h"
#include "scripting/scriptedentity.h"
#include "scripting/scriptenvironment.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velkor {
namespace {

using Scripting::LuaMember;

// Only what the physics binding asks of an entity: its surface and so its body.
class BodyOnly : public ScriptedEntity {
public:
  explicit BodyOnly(Surface* surface) : surface_(surface) {}
  void handle(const Event::ScriptEvent&) override {}
  void addCollisionBit(CollisionMode) override {}
  void clearCollisionBits() override {}
  void addEventHandler(const std::string&, std::function<void(LuaMember*)>, std::function<void()>) override {}
  void setAnimationTrack(const std::string&) override {}
  void rotate(float) override {}
  void translate(float, float) override {}
  void setVisibility(bool) override {}
  Point getGraphCenter() override { return {}; }
  double animationTimeForTrack(std::string) override { return 0.0; }
  void show() override {}
  std::string currentTrack() override { return ""; }
  void makeSound(AudioType::Type) override {}
  void destroy() override {}
  void remove() override {}
  void updateVelocityX(float) override {}
  void updateVelocityY(float) override {}
  void updateVelocity(float, float) override {}
  Vector2 getVelocity() override { return {}; }
  bool isVisible() override { return true; }
  BoundingBox getBoundingBox() override { return {}; }
  void setContrast(float) override {}
  void setBoundingBox(const BoundingBox&) override {}
  bool hasTrack(const std::string&) override { return false; }
  // The one answer here that matters: through the surface the binding reaches the body which
  // queries must skip.
  Surface* surface() const override { return surface_; }
  bool damageFlash() override { return false; }

private:
  Surface* surface_;
};

// Blocks of one cell at grid (0, 0) (the script's own body) and (3, 0), the player far left.
class PhysicsLuaTest : public ::testing::Test {
protected:
  PhysicsLuaTest() {
    room.addResource("BLOCK");
    room.addPlayer(-0.9f, -0.8f);
    Content::LevelBuilder level("test/physics.level");
    level.place("BLOCK", 0, 0);
    level.place("BLOCK", 3, 0);
    room.enter(level);
    const auto corner = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // A small box well inside the cell, which is 0.08 wide and 0.1333 high: it covers 0.03 to 0.05
    // across and 0.05 to 0.07 down from the corner. It therefore meets no neighbour.
    const BoundingBox middle{corner.x + 0.03f, corner.y - 0.05f, 0.02f, 0.02f};
    // Nothing is left out of this cast, as no body is passed. The block has to be found: front on
    // an empty result would be undefined, so the level must be entered first.
    own = room.player->physicsEngine()->boxCast(nullptr, middle).front();
    sprite = std::make_unique<Surface>(ScriptParameters(), glm::vec4(1.0f), own);
  }
  // The body was borrowed from the room's block, so it is taken off the sprite before the sprite
  // is destroyed.
  ~PhysicsLuaTest() override { sprite->body = nullptr; }

  // Runs the code as the body of a function of a script whose entity owns the block at (0, 0).
  std::string run(const std::string& code, bool withPlayer = true) {
    BodyOnly entity(sprite.get());
    // Script and entity live only for this call. The entity is declared first and so outlives the
    // script that uses it. Without a player the script gets no physics query.
    ScriptEnvironment script("function main() end\nfunction probe() " + code + " end", "", nullptr,
                             ScriptEnvironment::TEXT, withPlayer ? room.player : nullptr, &room.events, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, &entity, "quests.json");
    const Scripting::LuaResults results = script.call("probe", {});
    // Only a string as the first result counts; anything else gives an empty string. Snippets
    // therefore convert numbers and booleans themselves.
    return results.empty() || !results.front()->is(Scripting::LuaTypeInfo::STRING) ? "" : results.front()->text();
  }

  Tests::RoomHarness room;
  // Belongs to the level entered in the constructor, so entering another one would leave it
  // dangling.
  PhysicalProperties* own = nullptr;
  std::unique_ptr<Surface> sprite;
};

TEST_F(PhysicsLuaTest, QueriesLeaveOutTheOwnBodyAndDescribeBodies) {
  // Prints one body as position, grid centre, grid size, horizontal velocity, the two resolve
  // flags, type and activation, with the count of bodies in front. For the second block the
  // numbers agree: 3.5 cells of 0.08 are 0.28, and half a row of 0.1333 is 0.06667.
  const char* const describe = R"(
    local function f(v) return string.format("%.4g", v) end
    local function body(b)
      return f(b.bb.x) .. "," .. f(b.bb.y) .. " " .. f(b.grid.x) .. "," .. f(b.grid.y) .. " " .. f(b.grid.width) .. "x" ..
             f(b.grid.height) .. " v" .. f(b.velocity.x) .. " " .. tostring(b.config.resolveStatic) .. " " ..
             tostring(b.config.resolveDynamic) .. " t" .. b.type .. " " .. tostring(b.activated)
    end
    local function list(bodies)
      local out = {}
      for i, b in ipairs(bodies) do out[i] = body(b) end
      return #bodies .. ":" .. table.concat(out, ";")
    end
  )";
  // From the middle of the own block rightwards: only the block three cells on. The grid
  // position is the centre: cell 3 spans 3 to 4.
  EXPECT_EQ(run(std::string(describe) + "return list(physics:rayCast(0.08, -0.1333, 1, 0, 0.5))"),
            "1:0.28,-0.06667 3.5,-0.5 1x1 v0 true true t0 false");
  // An area without blocks: the result is an empty list and not nil, as the helper takes its
  // length.
  EXPECT_EQ(run(std::string(describe) + "return list(physics:boxCast({x = 0.5, y = 0.9, width = 0.1, height = 0.1}))"),
            "0:");
  // The box reaches from 0 to 0.3 across. It touches the own block, 0 to 0.08, and the second one,
  // 0.24 to 0.32.
  EXPECT_EQ(run(std::string(describe) + "return list(physics:boxCast({x = 0.0, y = -0.1, width = 0.3, height = 0.05}))"),
            "1:0.28,-0.06667 3.5,-0.5 1x1 v0 true true t0 false")
      << "the own body overlaps too but is left out";
}

TEST_F(PhysicsLuaTest, WithoutAQueryEveryQueryFindsNothing) {
  // The length operator would raise an error on nil, so "0,0" also shows that both queries still
  // return tables.
  EXPECT_EQ(run("return #physics:rayCast(0.08, -0.0667, 1, 0, 0.5) .. ',' .. "
                "#physics:boxCast({x = 0, y = 0.1, width = 0.3, height = 0.1})",
                false),
            "0,0");
}

TEST_F(PhysicsLuaTest, BoxHelpers) {
  const std::string f = "local function f(v) return string.format('%.7g', v) end\n";
  const std::string box = "local function box(b) return f(b.x)..' '..f(b.y)..' '..f(b.width)..' '..f(b.height) end\n";
  struct Case {
    const char* code;
    const char* result;
  };
  // create makes 0.04 by 0.0667 of each unit, so 2 by 2 becomes 0.08 by 0.1333. scale keeps the
  // centre: halving the box at 0, 1 of size 2 moves its corner to 0.5, 0.5 while the centre stays
  // at 1, 0. Boxes that only share an edge do not overlap. A box without its height, or a number
  // in place of a box, is a script error.
  const Case cases[] = {
      {"return box(bb:create({x = 0, y = 0, width = 2, height = 2}))", "0.04 -0.06666667 0.08 0.1333333"},
      {"return box(bb:scale({x = 0, y = 1, width = 2, height = 2}, 0.5, 0.5))", "0.5 0.5 1 1"},
      {"local x, y = bb:getCenterOf({x = 0, y = 1, width = 2, height = 2}) return f(x)..' '..f(y)", "1 0"},
      {"return tostring(bb:overlaps({x = 0, y = 1, width = 1, height = 1}, {x = 1, y = 1, width = 1, height = 1}))",
       "false"},
      {"return tostring(bb:overlaps({x = 0, y = 1, width = 1, height = 1}, {x = 0.5, y = 0.5, width = 1, height = 1}))",
       "true"},
      {"return tostring(bb:firstInsideSecond({x = 0.1, y = 0.9, width = 0.2, height = 0.2}, "
       "{x = 0, y = 1, width = 1, height = 1}))",
       "true"},
      {"local ok, err = pcall(bb.scale, bb, {x = 0, y = 0, width = 1}, 2, 2) return tostring(ok)", "false"},
      {"local ok, err = pcall(bb.overlaps, bb, 5, {}) return err", "'bb:overlaps' expects box tables"},
  };
  // The two formatting helpers are put in front of each snippet. Seven digits are enough to tell a
  // wrong factor without showing float noise.
  for (const Case& c : cases) EXPECT_EQ(run(f + box + c.code), c.result) << c.code;
}

TEST(CreateObjectTest, BoxTables) {
  const std::unique_ptr<LuaMember> box = Scripting::CreateObject(BoundingBox{0.5f, 0.25f, 2.0f, 4.0f});
  // 0.5 and 4 are exact as float and as double, so plain equality works.
  EXPECT_EQ(box->at("x")->number(), 0.5);
  EXPECT_EQ(box->at("height")->number(), 4.0);
  EXPECT_EQ(box->table().size(), 4u);
}

} // namespace
} // namespace Velkor
