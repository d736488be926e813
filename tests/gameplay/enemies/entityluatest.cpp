#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptedentity.h"
#include "scripting/scriptenvironment.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

// A map object as the binding sees it: every call is written down, the box is a plain field.
class FakeEntity : public ScriptedEntity {
public:
  explicit FakeEntity(Surface* surface) : surface_(surface) {}

  void handle(const Event::ScriptEvent&) override {}
  void addCollisionBit(CollisionMode bit) override { log("addCollisionBit " + std::to_string(bit)); }
  void clearCollisionBits() override { log("clearCollisionBits"); }
  // Only the number of entries is written down, so a table with gravity and mass shows up as
  // "configure 2".
  void configure(LuaMember* table) override {
    log("configure " + std::to_string(table->table().size()));
  }
  // The handler is kept for a test to call by hand, while the release callback runs at once. The
  // payload test calls the handler after that point, so it has to keep working then.
  void addEventHandler(const std::string& name, std::function<void(LuaMember*)> handler,
                       std::function<void()> release) override {
    log("addEventHandler " + name);
    handlers.emplace_back(name, std::move(handler));
    release();
  }
  void setAnimationTrack(const std::string& name) override { log("setAnimationTrack " + name); }
  void rotate(float) override {}
  // Stores the position as given and does not add to the old one. getGraphCenter returns the same
  // field, so a script can move the entity and read the result back; neither call is written down,
  // which is why the translate cases expect an empty list.
  void translate(float x, float y) override { centre = Point{x, y}; }
  void setVisibility(bool visible) override { log(std::string("setVisibility ") + (visible ? "true" : "false")); }
  Point getGraphCenter() override { return centre; }
  double animationTimeForTrack(std::string name) override {
    log("animationTimeForTrack " + name);
    return 1.5;
  }
  void show() override { log("show"); }
  std::string currentTrack() override { return "walk"; }
  void makeSound(AudioType::Type) override {}
  void destroy() override { log("destroy"); }
  void remove() override { log("remove"); }
  void updateVelocityX(float vx) override { log("vx " + Text(vx)); }
  void updateVelocityY(float vy) override { log("vy " + Text(vy)); }
  void updateVelocity(float vx, float vy) override { log("v " + Text(vx) + " " + Text(vy)); }
  // Fixed, whatever velocity was set before. A script that sets 3, 4 still reads 0.25, -0.5, which
  // shows that the getter asks the entity and does not remember the last setter call.
  Vector2 getVelocity() override { return Vector2(0.25f, -0.5f); }
  bool isVisible() override { return false; }
  // Four different values that a float holds exactly, so a mixed-up field would show and the
  // printed text needs no rounding.
  BoundingBox getBoundingBox() override { return BoundingBox{0.5f, 0.25f, 2.0f, 4.0f}; }
  void setContrast(float contrast) override { log("contrast " + Text(contrast)); }
  void setBoundingBox(const BoundingBox&) override {}
  bool hasTrack(const std::string& name) override { return name == "walk"; }
  Surface* surface() const override { return surface_; }
  bool damageFlash() override { return false; }

  // Shortest usual form of a number: 1.0f becomes "1" and 0.5f stays "0.5". Expected strings in
  // the cases rely on this; %g keeps six significant digits, which fits easily into the buffer.
  static std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  // Calls in the order they arrived. Tests compare the whole list, so an extra or missing call
  // fails as well as a wrong one.
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::function<void(LuaMember*)>>> handlers;
  Point centre;

protected:
  void log(const std::string& call) { calls.push_back(call); }

private:
  // Borrowed from the fixture, which has to keep the sprite alive for as long as the entity is
  // used.
  Surface* surface_;
};

// The same with an enemy side.
class FakeEnemy : public FakeEntity, public ScriptedHostile {
public:
  using FakeEntity::FakeEntity;
  bool controllable() override { return false; }
  int hitPointsLeft() const override { return 4; }
  // This is what sets the enemy apart for the binding: FakeEntity does not override it, and the
  // enemy-only methods are expected to raise an error there.
  ScriptedHostile* hostile() override { return this; }
  void startFlash() override { log("startFlash"); }
  // The order is xMin, yMin, xMax, yMax, as the enemy test's expected table shows. Four different
  // numbers make a swapped side visible.
  Bounds bounds() const override { return Bounds{-13.0f, -7.0f, 12.0f, 8.0f}; }
  void hit(int n) override { log("hit " + std::to_string(n)); }
};

// Text of a script value: numbers as %g, tables with sorted keys.
std::string Describe(const LuaMember* value) {
  if (value == nullptr) return "nil";
  switch (value->type()) {
  case LuaTypeInfo::NUMBER: return FakeEntity::Text(static_cast<float>(value->number()));
  case LuaTypeInfo::BOOLEAN: return value->boolean() ? "true" : "false";
  case LuaTypeInfo::STRING: return "'" + value->text() + "'";
  case LuaTypeInfo::TABLE: {
    // Copied into an ordered map so that the text does not depend on the order in which the script
    // table keeps its entries.
    std::map<std::string, const LuaMember*> sorted(value->table().begin(), value->table().end());
    std::string text = "{";
    // The text starts with the brace, so a length above 1 means that a member is already there and
    // a space is needed. Nested tables are described by the recursive call.
    for (const auto& [key, member] : sorted) text += (text.size() > 1 ? " " : "") + key + "=" + Describe(member);
    return text + "}";
  }
  default: return "?";
  }
}

// Holds the sprite, its body and the last script environment. Members are destroyed in reverse
// order of declaration: the environment goes first, then the sprite, then the body it points to,
// and the room last. Keep that order when adding fields.
class EntityLuaTest : public ::testing::Test {
protected:
  EntityLuaTest() {
    room.addResource("SHEET", 32, 16, {}, {{"walk", 0, 1, 2}, {"idle", 0, 0, 1}}, 16, 16);
    sprite.reset(room.composer.create(room.context.resources.at("SHEET"), nullptr));
    sprite->resourceName = "SHEET";
    // The sprite points at the fixture's own body, so a test can set a body field before a script
    // runs, or read it afterwards, without going through the entity.
    sprite->body = &body;
    sprite->translate(AXIS_Z, 0.75f);
  }

  // Runs `function probe() <code> end` in a script driving the entity and describes what it returns.
  std::string probe(ScriptedEntity* entity, const std::string& code) {
    // Each probe replaces the environment, so Lua globals do not carry over from one probe to the
    // next. It is a member and not a local because the message test needs the Lua state after
    // probe has returned.
    environment = std::make_unique<ScriptEnvironment>(
        "function main() end\nfunction probe() " + code + " end", "", nullptr, ScriptEnvironment::TEXT, nullptr,
        &room.events, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, entity, "quests.json");
    const Scripting::LuaResults results = environment->call("probe", {});
    std::string text;
    // The results are held last value first, so they are walked backwards to give the order of the
    // Lua return statement. No results give an empty string, which is what the cases without a
    // return expect.
    for (auto it = results.rbegin(); it != results.rend(); ++it) text += (text.empty() ? "" : ", ") + Describe(it->get());
    return text;
  }

  Tests::RoomHarness room;
  PhysicalProperties body;
  std::unique_ptr<Surface> sprite;
  std::unique_ptr<ScriptEnvironment> environment;
};

TEST_F(EntityLuaTest, MethodsForwardToTheEntityAndItsSurface) {
  struct Case {
    const char* code;
    const char* result;
    std::vector<std::string> calls;
  };
  // Some rows pin down less obvious rules. setVelocityY(2, 9) reaches the entity as 9, the second
  // argument. addCollisionBit(2.9) is cut to 2. hasTrack(7) answers false without an error. A map
  // object counts as controllable and has 0 hit points. Registering the same message name twice
  // passes both handlers on.
  const Case cases[] = {
      {"entity:translate(0.5, -0.25) return entity:position()", "0.5, -0.25", {}},
      {"entity:translateGrid(3, -2) return entity:positionGrid()", "3, -2", {}},
      {"return entity:trackTime('walk'), entity:currentTrack(), entity:hasTrack('walk'), entity:hasTrack(7)",
       "1.5, 'walk', true, false",
       {"animationTimeForTrack walk"}},
      {"entity:setVelocityX(1) entity:setVelocityY(2, 9) entity:setVelocity(3, 4) return entity:velocity()",
       "0.25, -0.5",
       {"vx 1", "vy 9", "v 3 4"}},
      {"entity:show() entity:setVisibility(false) return entity:isVisible(), entity:controllable()",
       "false, true",
       {"show", "setVisibility false"}},
      {"entity:setContrast(0.5) entity:destroy() entity:remove() return entity:hpLeft()",
       "0",
       {"contrast 0.5", "destroy", "remove"}},
      {"return entity:getBoundingBox()", "{height=4 width=2 x=0.5 y=0.25}", {}},
      {"entity:clearCollisionBits() entity:addCollisionBit(2.9)", "", {"clearCollisionBits", "addCollisionBit 2"}},
      {"return entity:key(), entity:zValue(), entity:spawned()", "'SHEET', 0.75, false", {}},
      {"entity:configure({gravity = true, mass = 2})", "", {"configure 2"}},
      {"entity:onMessage('a', function() end) entity:onMessage('a', function() end)",
       "",
       {"addEventHandler a", "addEventHandler a"}},
  };
  for (const Case& c : cases) {
    // A new entity for each case, so its call list starts empty and its centre is reset.
    FakeEntity entity(sprite.get());
    EXPECT_EQ(probe(&entity, c.code), c.result) << c.code;
    EXPECT_EQ(entity.calls, c.calls) << c.code;
  }
}

TEST_F(EntityLuaTest, SurfaceAndBodyMethods) {
  FakeEntity entity(sprite.get());
  EXPECT_EQ(probe(&entity, "entity:flipX(true) return entity:xIsFlipped()"), "true");
  EXPECT_TRUE(sprite->flipped(FLIP_HORIZONTAL));
  probe(&entity, "entity:scale(0.5, 0.25)");
  EXPECT_EQ(sprite->scaling(), std::make_pair(0.5f, 0.25f));
  probe(&entity, "entity:scaleGrid(2, 3)");
  // The factor is 0.04 for each grid unit, so 2 gives 0.08. The comparison needs a tolerance
  // because the product is not exact in float, unlike 0.5 and 0.25 above.
  EXPECT_NEAR(sprite->scaling().first, 0.08f, 1e-6);

  // 7.8 is cut to 7, which is already in the set, so three calls leave two entries.
  probe(&entity, "entity:whitelist(7) entity:whitelist(7.8) entity:whitelist(3)");
  EXPECT_EQ(body.typeWhitelist, (std::unordered_set<int32_t>{7, 3}));
  probe(&entity, "entity:clearWhitelist()");
  EXPECT_TRUE(body.typeWhitelist.empty());
}

TEST_F(EntityLuaTest, SetTrackRestartsOnlyAChangeAndCanPlayBackwards) {
  FakeEntity entity(sprite.get());
  Animation& animation = *sprite->animation;
  probe(&entity, "entity:setTrack('walk')");
  // The time serves as a marker: a restart would put it back, so finding 0.4 again after the
  // second setTrack proves that the track simply went on.
  animation.forceTime(0.4);
  probe(&entity, "entity:setTrack('walk')");
  EXPECT_DOUBLE_EQ(animation.totalTime(), 0.4) << "the current track again restarts nothing";
  EXPECT_FALSE(animation.isReversing());
  probe(&entity, "entity:setTrack('idle', {reverse = true})");
  EXPECT_EQ(animation.currentTrack(), "idle");
  EXPECT_TRUE(animation.isReversing());
  // A call through setAnimationTrack would have been written down, so the empty list shows that
  // the entity is bypassed.
  EXPECT_TRUE(entity.calls.empty()) << "setTrack works on the surface's animation";
}

TEST_F(EntityLuaTest, MessageHandlersRunTheFunctionWithThePayload) {
  FakeEntity entity(sprite.get());
  // seen is assigned without local and so becomes a Lua global, which the test can read from
  // outside. With nil data the expression falls through to 'none'.
  probe(&entity, "entity:onMessage('m', function(data) seen = data and data.n or 'none' end) return 0");
  ASSERT_EQ(entity.handlers.size(), 1u);
  // The test owns the payload and hands over only a pointer, so it must live until the handler has
  // returned.
  const std::unique_ptr<LuaMember> data(Scripting::CreateLuaTable({{"n", Scripting::CreateLuaNumber(5)}}));
  entity.handlers[0].second(data.get());
  lua_getglobal(environment->state(), "seen");
  EXPECT_EQ(lua_tonumber(environment->state(), -1), 5);
  // lua_getglobal pushed one value; popping it leaves the stack as it was before the handler is
  // called again.
  lua_pop(environment->state(), 1);
  // A null payload has to arrive as nil. If it came as an empty table, data.n would be nil and the
  // text the same, but a crash or an error would show here.
  entity.handlers[0].second(nullptr);
  lua_getglobal(environment->state(), "seen");
  EXPECT_STREQ(lua_tostring(environment->state(), -1), "none");
  lua_pop(environment->state(), 1);
}

TEST_F(EntityLuaTest, EnemyOnlyMethodsNeedAnEnemy) {
  FakeEnemy enemy(sprite.get());
  // The entity has no say in this one: the script's answer comes from the body, so the flag is set
  // there and read back as false.
  body.interactsWithPlayerSword = false;
  EXPECT_EQ(probe(&enemy, "entity:startFlash() entity:hit(3.7) return entity:bounds(), "
                          "entity:interactsWithPlayerWeapon(), entity:hpLeft(), entity:controllable()"),
            "{xMax=12 xMin=-13 yMax=8 yMin=-7}, false, 4, false");
  EXPECT_EQ(enemy.calls, (std::vector<std::string>{"startFlash", "hit 3"}));

  FakeEntity mapObject(sprite.get());
  for (const char* method : {"startFlash", "bounds", "hit", "interactsWithPlayerWeapon"}) {
    // The method is fetched with a dot, so the entity has to be passed by hand as the first
    // argument. The trailing 1 is there for hit.
    const std::string code = std::string("local ok, err = pcall(entity.") + method + ", entity, 1) return ok, err";
    // Two quotes follow each other at the start: the outer one is added by Describe, the inner one
    // belongs to the message. The exact match also shows that no script position is put in front
    // of the message.
    EXPECT_EQ(probe(&mapObject, code),
              std::string("false, ''entity:") + method + "' works only on enemies, not on map objects'")
        << method;
  }
}

TEST_F(EntityLuaTest, BadArgumentsAndMissingEntitiesAreScriptErrors) {
  FakeEntity entity(sprite.get());
  struct Case {
    ScriptedEntity* entity;
    const char* call;
    const char* message;
  };
  // Each call is the argument list of a pcall: the function, then the entity, then the arguments
  // proper. That is why "param #1" means the value after the entity. With a null entity the global
  // still exists and its methods can be fetched; only calling them fails.
  const Case cases[] = {
      {&entity, "entity.onMessage, entity, 'a', 5",
       "entity.onMessage called with unexpected value of type (number) as param #2"},
      {&entity, "entity.onMessage, entity, {}, function() end",
       "entity.onMessage called with unexpected value of type (table) as param #1"},
      {&entity, "entity.configure, entity, 5", "'entity:configure' expects a table"},
      // The same argument error as player:setTrack, also after the options were taken.
      {&entity, "entity.setTrack, entity", "Expected a string as the first argument"},
      {&entity, "entity.setTrack, entity, {}, {reverse = true}", "Expected a string as the first argument"},
      {nullptr, "entity.position, entity", "'entity:position' needs an entity, which this script was not given"},
      {nullptr, "entity.hit, entity, 1", "'entity:hit' needs an entity, which this script was not given"},
  };
  for (const Case& c : cases) {
    const std::string result = probe(c.entity, std::string("local ok, err = pcall(") + c.call + ") return ok, err");
    // "false, " is seven characters long: pcall reported an error. The message is then searched
    // for inside the rest, since Describe adds quotes around it.
    EXPECT_EQ(result.substr(0, 7), "false, ") << c.call;
    EXPECT_NE(result.find(c.message), std::string::npos) << result;
  }
}

TEST_F(EntityLuaTest, TrackQueriesOfAScriptedEnemyWithoutAnimationAnswerNothing) {
  room.writeFile("scripts/plain.lua", R"(
    function main()
      event:notify("answers", {time = entity:trackTime("x"), track = entity:currentTrack(), has = entity:hasTrack("x")})
    end)");
  SurfaceProperty property;
  property.type = 39;
  property.script = "scripts/plain.lua";
  room.addResource("PLAIN", 16, 16, property);
  std::unique_ptr<LuaMember> seen;
  Content::LevelBuilder level("test/plain.level");
  level.place("PLAIN", 0, 0);
  struct Keep : SubscribeTo<Event::ScriptEvent> {
    std::unique_ptr<LuaMember>* into;
    void handle(const Event::ScriptEvent& e) override {
      // The event's data is copied because the test looks at it after publishing is over; seen
      // takes ownership of the copy.
      if (e.name == "answers") into->reset(Scripting::Clone(e.data));
    }
  } keep;
  keep.into = &seen;
  // Must come before the room is entered: no frame is run afterwards, so the answer arrives during
  // enter itself.
  room.events.subscribe<Event::ScriptEvent>(&keep);
  room.enter(level);
  room.events.unsubscribe<Event::ScriptEvent>(&keep);
  ASSERT_NE(seen, nullptr);
  // A missing animation gives plain values and not nil: 0, an empty string and false.
  EXPECT_EQ(Describe(seen.get()), "{has=false time=0 track=''}");
}

} // namespace
} // namespace Velkor
