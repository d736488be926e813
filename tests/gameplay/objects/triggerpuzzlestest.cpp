// Puzzle objects that answer script messages, the timed force field and the gems, in rooms
// of the shared harness with real physics and, for the time-block relay, our room script.
#include "core/atomicfile.h"
#include "sound/sounds.h"
#include "gameplay/objects/ardurforcefield.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/fakespike.h"
#include "gameplay/objects/gem.h"
#include "gameplay/objects/hueblock.h"
#include "gameplay/objects/poisonlock.h"
#include "gameplay/objects/timeblock.h"
#include "gameplay/objects/timeblockswitch.h"
#include "physics/physicsservice.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "gameplay/player/playersword.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/logcapture.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

namespace Velkor::Tests {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

// Binary-exact steps keep the timelines free of rounding.
constexpr double STEP = 0.125;
// 64 frames make exactly one second, so frame counts in the tests turn into times without error:
// 16 frames are 0.25 s.
constexpr double FRAME = 1.0 / 64.0;
// The name also turns up in expected results, in the gems' persistent keys and in the log line
// about a level argument of the wrong type.
const std::string LEVEL = "test/puzzles.level";

// The fixture's native resources differ in their behaviour number, which decides the class of the
// object built: 17 gives a hue block and 22 a poison lock, for example.
SurfaceProperty Native(int behaviour) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  property.activated = true;
  return property;
}

// Reads the script from the content directory set by the build, so the relay tests run the game's
// own library and not a copy kept here.
std::string ContentScript(const std::string& path) {
  return IO::ReadWholeFile(std::string(DUSK_CONTENT_SCRIPTS) + "/" + path);
}

// The puzzle objects over a floor, with the harness's player (script type 2) standing clear
// of them at cell (-10, -2).
class TriggerPuzzlesTest : public ::testing::Test {
protected:
  TriggerPuzzlesTest() {
    room.addResource("TILE");
    room.addResource("HUE", 64, 16, Native(17),
                     {{"hue_0", 0, 0, 1}, {"hue_1", 1, 1, 1}, {"hue_2", 2, 2, 1}, {"hue_3", 3, 3, 1}}, 16, 16);
    room.addResource("FAKE", 16, 16, Native(18), {{"default", 0, 0, 1}});
    // The behaviour number becomes part of the resource name, giving FIELD19, FIELD20 and FIELD21
    // for the three box shapes.
    for (int behaviour : {19, 20, 21})
      room.addResource("FIELD" + std::to_string(behaviour), 16, 16, Native(behaviour), {{"default", 0, 0, 1}});
    room.addResource("LOCK", 16, 16, Native(22), {{"default", 0, 0, 1}});
    room.addResource("SWITCH", 32, 16, Native(43), {{"default", 0, 0, 1}, {"activated", 1, 1, 1}}, 16, 16);
    room.addResource("TBLOCK", 32, 16, Native(44), {{"default", 0, 0, 1}, {"activated", 1, 1, 1}}, 16, 16);
    room.addResource("GEM", 16, 16, Native(49), {{"default", 0, 0, 1}});
    room.addResource("BLOCK", 80, 16, Native(15),
                     {{"default", 0, 0, 1}, {"part_1", 1, 1, 1}, {"part_2", 2, 2, 1}, {"part_3", 3, 3, 1},
                      {"part_4", 4, 4, 1}},
                     16, 16);
    // Taking a gem spawns this particle, so the resource has to be there for the sparkle count in
    // the gem test.
    room.addResource(Res::Particles::Sparkle::Green, 32, 16, Native(62), {{"explode", 0, 1, 8}, {"post_explode", 1, 1, 1}},
                     16, 16);
    // The floor is 29 tiles in row -3, from column -14 to 14. Objects placed in row -2 therefore
    // rest directly on it.
    for (int gx = -14; gx <= 14; ++gx) level.place("TILE", static_cast<float>(gx), -3.0f);
    level.setBounds(-40.0f, 40.0f, -25.0f, 25.0f);
  }

  // The id is known before the room is built and stays the same each time the level is entered, so
  // tests keep ids across visits. Level arguments set right after this call belong to the object
  // just placed.
  int place(const std::string& resource, float gx, float gy) {
    return Place(level, resource, gx, gy);
  }

  // The camera bounds come from the room, so they can be set only after enter(), and the player is
  // moved once the room stands. A test may call this again to build everything anew. The profile
  // keeps its values, but objects and bodies must then be looked up again by id.
  void start() {
    room.makePlayer();
    room.enter(level);
    room.camera.setLevelBounds(room.room->levelBounds());
    room.camera.setViewBounds(room.room->viewBounds());
    room.placePlayerInCell(-10.0f, -2.0f);
  }

  void message(const std::string& name, LuaMember* data) {
    // Takes ownership of the data and frees it on return, so a handler must not keep the pointer.
    // Handlers run inside publish(), which is why some tests check a state without playing a
    // frame. Null stands for a message without data.
    std::unique_ptr<LuaMember> owned(data);
    room.events.publish(Event::ScriptEvent{name, owned.get()});
  }
  // A trigger message whose box is the object's box moved by (dx, dy) box sizes.
  void trigger(const std::string& name, int id, float dx = 0.0f, float dy = 0.0f, LuaMember* activated = nullptr) {
    // The offset counts in sizes of the object's own box. With dx = 0.99 the two boxes still share
    // a hundredth of the width; with dx = 1.001 a gap of a thousandth lies between them.
    const BoundingBox b = boxOf(id);
    std::unordered_map<std::string, LuaMember*> data = {
        {"box", CreateLuaTable({{"x", CreateLuaNumber(b.x + dx * b.width)},
                                {"y", CreateLuaNumber(b.y + dy * b.height)},
                                {"width", CreateLuaNumber(b.width)},
                                {"height", CreateLuaNumber(b.height)}})}};
    // Without a flag the key is left out altogether, which is a different message from one that
    // carries false.
    if (activated != nullptr) data["activated"] = activated;
    message(name, CreateLuaTable(data));
  }

  // The object must still be in the room, as the result is dereferenced. Tests that expect an
  // object to be gone ask objectById() first.
  Surface& surfaceOf(int id) { return *room.room->surfaceOf(room.room->objectById(id)); }
  BoundingBox boxOf(int id) { return surfaceOf(id).body->bb; }
  std::string track(int id) { return surfaceOf(id).animation->currentTrack(); }
  Point centreOf(int id) {
    const auto [x, y] = GetCenterOfBB(boxOf(id));
    return Point{x, y};
  }

  // Puts a bare body into the room's physics, with no object behind it, to touch things as a given
  // script type would. It neither falls nor pushes, so it stays exactly on the box it was given.
  // Tests retire it by clearing its owner and setting removed.
  PhysicalProperties* probe(int scriptType, const BoundingBox& box) {
    SurfaceProperty property;
    property.physics = 1;
    property.type = 5;
    property.resolve = false;
    property.activated = true;
    PhysicalProperties* body = nullptr;
    // Registration hands the new body back through the last field, so the settings below can be
    // made only afterwards. The script type is set on the body itself and is separate from the
    // type in the property.
    PhysicsService::RegisterBody(property, room.room->physics(), {box, 0.0f, 0, 0, &body});
    body->gravity = false;
    body->resolveStatic = false;
    body->type = scriptType;
    body->activated = true;
    return body;
  }

  PlayerHarness room;
  Content::LevelBuilder level{LEVEL};
};

// Hue block.

TEST_F(TriggerPuzzlesTest, HueBlocksShowTheCountOfLitTorches) {
  // Two blocks, to show that each keeps its own count from the same messages and that both stay in
  // step.
  const int first = place("HUE", 2, -2);
  const int second = place("HUE", 4, -2);
  // Counted before the room's first frame; the build still starts on "hue_3".
  start();
  message(HueBlock::EVT_PUZZLE_TORCH_LIT, nullptr);
  message(HueBlock::EVT_PUZZLE_TORCH_DIED, nullptr);
  EXPECT_EQ(track(first), "hue_3");

  struct Step {
    const char* event;
    int count;
    const char* track;
    bool visible;
  };
  // The steps build on each other. The track number is 3 minus the count and never below 0, and a
  // count of 0 hides the block. The count itself runs on past 3: after four torches, one dying
  // still leaves "hue_0" and only the second brings "hue_1".
  const Step steps[] = {
      {"pt-died", 0, "hue_3", false}, // never below zero
      {"pt-lit", 1, "hue_2", true},   {"pt-lit", 2, "hue_1", true}, {"pt-lit", 3, "hue_0", true},
      {"pt-lit", 4, "hue_0", true},   {"other", 4, "hue_0", true},  {"pt-died", 3, "hue_0", true},
      {"pt-died", 2, "hue_1", true},  {"pt-died", 1, "hue_2", true}, {"pt-died", 0, "hue_3", false},
      {"pt-died", 0, "hue_3", false}, {"pt-lit", 1, "hue_2", true},
  };
  for (const Step& s : steps) {
    message(s.event, nullptr);
    room.playFrame(FRAME);
    for (int id : {first, second}) {
      EXPECT_EQ(room.objectAs<HueBlock>(id).litTorches(), s.count) << s.event;
      EXPECT_EQ(track(id), s.track) << s.event << " to " << s.count;
      EXPECT_EQ(surfaceOf(id).visible, s.visible) << s.event << " to " << s.count;
      EXPECT_TRUE(surfaceOf(id).body->resolveDynamic) << "solid, seen or not";
    }
  }
  EXPECT_FALSE(surfaceOf(first).hideInStaticRender);
}

// Fake spike.

TEST_F(TriggerPuzzlesTest, AFakeSpikeHidesOnceTheEyeOfTruthIsOwned) {
  struct Case {
    bool flagAtLoad, flagLater, event, visible;
  };
  // The flag is read at two moments, when the room is built and when the event arrives. A flag set
  // in between goes unnoticed until the event, and the event without the flag changes nothing.
  const Case cases[] = {
      {false, false, false, true}, {false, false, true, true}, // the event alone reads a flag not yet set
      {false, true, false, true},  {false, true, true, false}, {true, false, false, false},
  };
  const int spike = place("FAKE", -9, -2);
  for (const Case& c : cases) {
    room.profile->setBoolean(FakeSpike::EYE_OF_TRUTH_ACQUIRED, c.flagAtLoad, false);
    // Each case builds the room again, because the flag at load matters only during the build.
    start();
    if (c.flagLater) room.profile->setBoolean(FakeSpike::EYE_OF_TRUTH_ACQUIRED, true, false);
    if (c.event) message(FakeSpike::EVT_EYE_TRUTH_PICKED_UP, nullptr);
    room.playFrames(10, FRAME);
    EXPECT_EQ(surfaceOf(spike).visible, c.visible)
        << "flag at load " << c.flagAtLoad << ", later " << c.flagLater << ", event " << c.event;
    // The player stands in it unhurt and unpushed.
    const PhysicalProperties* body = surfaceOf(spike).body;
    // The four flags are joined, so a single one being set is enough to fail the check.
    EXPECT_FALSE(body->damagesPlayer || body->resolveDynamic || body->resolveStatic || body->needsUpdate);
    EXPECT_TRUE(body->resolveOptOut);
    EXPECT_EQ(room.messages.count("fixture-hurt"), 0);
    room.profile->setBoolean(FakeSpike::EYE_OF_TRUTH_ACQUIRED, false, false);
  }
}

// Force field.

TEST_F(TriggerPuzzlesTest, ForceFieldsRunTheirTimelineAfterTheirOffset) {
  const int field = place("FIELD19", -10, -2); // where the player stands
  // The arguments go to the field placed just before. The third field gets none and so shows the
  // defaults.
  level.number("time", 1.0).number("offset", 0.5);
  const int repeating = place("FIELD19", 8, -2);
  level.number("time", 1.0).number("offset", 0.25).boolean("repeat_sound", true);
  const int defaults = place("FIELD19", 10, -2);
  start();
  // The player stands in the middle of the first field's small box.
  const float width = room.player->getProperty()->bb.width;
  // Half the player's width is taken off because the position is that of the left edge, which puts
  // the player's middle under the middle of the field.
  room.placePlayer(centreOf(field).x - width / 2, boxOf(field).y - boxOf(field).height - 0.03f);
  using State = ArdurForceField::EntityState;
  ArdurForceField& object = room.objectAs<ArdurForceField>(field);
  const PhysicalProperties* body = surfaceOf(field).body;
  EXPECT_FALSE(body->resolveDynamic || body->interactsWithPlayerSword || body->needsUpdate);
  EXPECT_FLOAT_EQ(body->baseDamage, ArdurForceField::BASE_DAMAGE);

  // (time, state, on): D = 0.5, T = 1; each countdown ends in the first step that takes it
  // below zero, so each phase lasts T and one step.
  struct Moment {
    double at;
    State state;
    bool on;
  };
  // The offset of 0.5 reaches zero at 0.5 and falls below it at 0.625, where the off phase starts.
  // The field comes on at 1.75, goes off at 2.875 and comes on again at 4.0. Each moment listed
  // lies at least one step away from a change.
  const Moment timeline[] = {
      {0.375, State::OFFSET, false}, {0.75, State::OFF, false}, {1.5, State::OFF, false},
      {1.875, State::ON, true},      {2.625, State::ON, true},  {3.0, State::OFF, false},
      {3.75, State::OFF, false},     {4.125, State::ON, true},
  };
  double now = 0.0;
  bool cameOn = false;
  for (const Moment& p : timeline) {
    // The moments are whole multiples of the step, so the clock lands on each of them exactly.
    while (now < p.at) {
      room.playFrame(STEP);
      now += STEP;
    }
    const int hurt = room.messages.count("fixture-hurt");
    // The exact count is checked only at the first moment the field is on. Later moments leave it
    // open, since the player stays in the field and may be hurt again.
    if (p.on && !cameOn) {
      EXPECT_EQ(hurt, 1) << "the player stands in it as it comes on, at " << p.at;
    }
    if (!cameOn && !p.on) {
      EXPECT_EQ(hurt, 0) << "harmless while off, at " << p.at;
    }
    // Updated after the two checks above, which need to know whether the field had been on at an
    // earlier moment.
    cameOn = cameOn || p.on;
    EXPECT_EQ(object.state(), p.state) << "at " << p.at;
    EXPECT_EQ(surfaceOf(field).visible, p.on) << "at " << p.at;
    EXPECT_EQ(body->damagesPlayer, p.on) << "at " << p.at;
  }
  EXPECT_GE(room.messages.count("fixture-hurt"), 1) << "the player stood in it while on";
  // The two sounds go together, one of each whenever a field comes on, so their counts must match
  // whatever the number of fields.
  EXPECT_EQ(room.audio.count(Sounds::ELECTRICITY_FLARE), room.audio.count(Sounds::TELEPORT_2));
  for (const auto& effect : room.audio.effects) {
    if (effect.type != Sounds::ELECTRICITY_FLARE && effect.type != Sounds::TELEPORT_2) continue;
    EXPECT_FLOAT_EQ(effect.volume, 1.0f);
  }
  int forced = 0;
  for (const auto& effect : room.audio.effects)
    if (effect.type == Sounds::ELECTRICITY_FLARE && effect.force) ++forced;
  // With an offset of 0.25 that field starts its off phase at 0.375, comes on at 1.5, goes off at
  // 2.625 and is on again from 3.75. The run stops at 4.125, during its second on phase.
  EXPECT_EQ(forced, 2) << "only the field with repeat_sound forces; it came on twice";
  EXPECT_EQ(room.objectAs<ArdurForceField>(repeating).state(), State::ON);
  EXPECT_NE(room.objectAs<ArdurForceField>(defaults).state(), State::OFFSET) << "offset 0 ends at once";
}

TEST_F(TriggerPuzzlesTest, ForceFieldBoxesScaleByBehaviour) {
  struct Case {
    const char* resource;
    float sx, sy;
  };
  // The factors apply to one grid cell: FIELD20 is half a cell wide and a full cell high, FIELD21
  // the reverse, and FIELD19 is halved both ways.
  const Case cases[] = {{"FIELD19", 0.5f, 0.5f}, {"FIELD20", 0.5f, 1.0f}, {"FIELD21", 1.0f, 0.5f}};
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(place(cases[i].resource, 2.0f + 2 * i, -2));
  start();
  const float w = GridCoordSystem::Unit.w, h = GridCoordSystem::Unit.h;
  for (int i = 0; i < 3; ++i) {
    const BoundingBox box = boxOf(ids[i]);
    EXPECT_NEAR(box.width, w * cases[i].sx, 1e-5f) << cases[i].resource;
    EXPECT_NEAR(box.height, h * cases[i].sy, 1e-5f) << cases[i].resource;
    // No frame has been played yet, so this is how the field is left by the build itself.
    EXPECT_FALSE(surfaceOf(ids[i]).visible) << "off until its first on phase";
  }
}

// Poison lock.

TEST_F(TriggerPuzzlesTest, APoisonLockTogglesOnOverlappingTriggersOnly) {
  const int lock = place("LOCK", 2, -2);
  start();
  PoisonLock& object = room.objectAs<PoisonLock>(lock);
  const PhysicalProperties* body = surfaceOf(lock).body;
  EXPECT_EQ(body->typeWhitelist.count(PoisonLock::GUIDED_TYPE), 1u);
  EXPECT_FLOAT_EQ(body->baseDamage, PoisonLock::BASE_DAMAGE);
  EXPECT_FALSE(body->interactsWithPlayerSword);

  struct Case {
    const char* what;
    std::function<void()> send;
    bool closed;
  };
  // The cases run in order on one lock, and closed is the state expected after each. The first
  // closes it, the next three leave it alone and the fifth opens it. An initial trigger counts
  // only if it overlaps the lock and its flag is true.
  const Case cases[] = {
      {"overlapping its edge", [&] { trigger("__trigger-poison", lock, 0.99f); }, true},
      {"just clear of its edge", [&] { trigger("__trigger-poison", lock, 1.001f); }, true},
      {"far away", [&] { trigger("__trigger-poison", lock, 0.0f, 5.0f); }, true},
      {"another kind", [&] { trigger("__trigger-time-block", lock); }, true},
      {"overlapping again", [&] { trigger("__trigger-poison", lock); }, false},
      {"two in one frame",
       [&] {
         // Both messages arrive before the next frame and each one toggles, so the lock ends up
         // open, as it was before.
         trigger("__trigger-poison", lock);
         trigger("__trigger-poison", lock);
       },
       false},
      {"initial, activated", [&] { trigger("__trigger_initial", lock, 0, 0, CreateLuaBoolean(true)); }, true},
      {"initial, not activated", [&] { trigger("__trigger_initial", lock, 0, 0, CreateLuaBoolean(false)); }, true},
      {"initial, no flag", [&] { trigger("__trigger_initial", lock); }, true},
      {"initial far away", [&] { trigger("__trigger_initial", lock, 3, 0, CreateLuaBoolean(true)); }, true},
  };
  EXPECT_EQ(object.state(), PoisonLock::EntityState::DISABLED);
  for (const Case& c : cases) {
    c.send();
    room.playFrame(FRAME);
    EXPECT_EQ(object.state() == PoisonLock::EntityState::ENABLED, c.closed) << c.what;
    EXPECT_EQ(surfaceOf(lock).visible, c.closed) << c.what;
    // These four flags follow the lock together: closed it is solid and harmful, open it does not
    // touch the player at all.
    for (bool flag : {body->damagesPlayer, body->interactsWithPlayer, body->resolveDynamic, body->resolveStatic})
      EXPECT_EQ(flag, c.closed) << c.what;
  }
}

TEST_F(TriggerPuzzlesTest, MalformedTriggersAreLoggedAndIgnored) {
  const int lock = place("LOCK", 2, -2);
  const int block = place("TBLOCK", 4, -2);
  const int toggle = place("SWITCH", 6, -2);
  start();
  const LogCapture log;
  // Each name is sent with four bad payloads: no data, an empty table, a text as the box, and a
  // box that has only x.
  for (const char* name : {"__trigger-poison", "__trigger-time-block", "__trigger_initial"}) {
    message(name, nullptr);
    message(name, CreateLuaTable({}));
    message(name, CreateLuaTable({{"box", CreateLuaString("everywhere")}}));
    message(name, CreateLuaTable({{"box", CreateLuaTable({{"x", CreateLuaNumber(0)}})}}));
  }
  room.playFrame(FRAME);
  EXPECT_EQ(room.objectAs<PoisonLock>(lock).state(), PoisonLock::EntityState::DISABLED);
  EXPECT_FALSE(room.objectAs<TimeBlock>(block).active());
  EXPECT_EQ(room.objectAs<TimeBlockSwitch>(toggle).state(), TimeBlockSwitch::EntityState::DISABLED);
  // One lock listens to the poison message, so four bad payloads give four lines. The block and
  // the switch both listen to the time-block message, which gives two times four.
  EXPECT_GE(log.count("Trigger message '__trigger-poison' without a usable box"), 4);
  EXPECT_GE(log.count("Trigger message '__trigger-time-block' without a usable box"), 8);

  // An "input" of another kind: the switch ignores the message, naming it; the block does
  // not read it.
  const BoundingBox b = boxOf(toggle);
  // The box runs from the left edge of the block in cell 4 to the right edge of the switch in cell
  // 6. One message then reaches both, and any difference in their answers comes from the input.
  const BoundingBox both{boxOf(block).x, b.y, b.x + b.width - boxOf(block).x, b.height};
  message("__trigger-time-block",
          CreateLuaTable({{"box", CreateLuaTable({{"x", CreateLuaNumber(both.x)},
                                                  {"y", CreateLuaNumber(both.y)},
                                                  {"width", CreateLuaNumber(both.width)},
                                                  {"height", CreateLuaNumber(both.height)}})},
                          {"input", CreateLuaString("7")}}));
  // Exactly one line, because the switch alone reads the input; the block changes on the same
  // message.
  EXPECT_EQ(log.count("Script message '__trigger-time-block' whose 'input' is no number is ignored"), 1);
  EXPECT_EQ(room.objectAs<TimeBlockSwitch>(toggle).state(), TimeBlockSwitch::EntityState::DISABLED);
  EXPECT_TRUE(room.objectAs<TimeBlock>(block).active());
}

// Time-block switches and time blocks, relayed by our room script.

class TimeBlockRunTest : public TriggerPuzzlesTest {
protected:
  // The running time in seconds given to the struck switch. It must be more than 3 for the warning
  // to come after a wait.
  static constexpr float L = 5.0f;

  TimeBlockRunTest() {
    // Both scripts have to be written before start() enters the room, as the room script requires
    // the library by name.
    room.writeFile("scripts/lib/timeblocks.lua", ContentScript("lib/timeblocks.lua"));
    // The area "gate" covers cells 0 to 5 of row -2; "far" lies elsewhere.
    room.writeFile("scripts/rooms/puzzles.lua", R"(
local timeblocks = require("lib.timeblocks")
function main(args)
  timeblocks.relay({gate = {x = 0, y = -2, width = 6, height = 1}, far = {x = 0, y = 8, width = 1, height = 1}})
end
)");
    // The level is marked by hand as having a room script; writing the file alone would not tie it
    // to the level.
    level.data.hasRoomScript = true;
    level.data.roomScript = "scripts/rooms/puzzles.lua";
  }

  // The struck switch beside the player, outside its area; another switch and two blocks
  // in it, a block outside.
  void layout(bool timed) {
    // The switch stands in cell -9, next to the player in cell -10 and within reach of the sword.
    // Its id "gate" names the area it sets off, not the place where it stands.
    struck = place("SWITCH", -9, -2);
    if (timed)
      level.number("block_time_live", L);
    else
      level.text("block_time_live", "eight");
    level.text("id", "gate");
    // This switch lies inside "gate" but would itself set off "far". It can therefore be changed
    // by the first switch's run without taking part in it.
    other = place("SWITCH", 4, -2);
    level.text("id", "far");
    // Cells 1 and 2 fall within the area's cells 0 to 5, and cell 8 is beyond its right end.
    blocks = {place("TBLOCK", 1, -2), place("TBLOCK", 2, -2)};
    outside = place("TBLOCK", 8, -2);
    start();
    room.playFrames(2, FRAME);
  }

  // Turns the player towards the switch and holds the striking stance for three frames, so the
  // sword's body meets it in a physics step. The stance is then dropped, so that later frames
  // cannot strike again.
  void strike() {
    room.player->surface()->flip(FLIP_HORIZONTAL, false);
    room.player->getSword()->setStance(Equippable::FORWARD_STRIKE);
    room.playFrames(3, FRAME);
    room.player->getSword()->setStance(Equippable::NO_STRIKE);
  }
  // A block counts as solid only if it is active, its box has a width and its body pushes moving
  // bodies, so a change that reaches just one of these is caught.
  bool solid(int id) { return room.objectAs<TimeBlock>(id).active() && boxOf(id).width > 0 && surfaceOf(id).body->resolveDynamic; }
  TimeBlockSwitch& switchAt(int id) { return room.objectAs<TimeBlockSwitch>(id); }

  int struck = 0, other = 0, outside = 0;
  std::vector<int> blocks;
};

TEST_F(TimeBlockRunTest, AStruckSwitchTogglesItsAreaForItsTimeAndBack) {
  using State = TimeBlockSwitch::EntityState;
  layout(true);
  EXPECT_EQ(track(struck), "default");
  EXPECT_TRUE(surfaceOf(struck).body->interactsWithPlayerSword);

  strike();
  EXPECT_EQ(switchAt(struck).state(), State::ENABLED);
  EXPECT_EQ(track(struck), "activated");
  EXPECT_FALSE(surfaceOf(struck).body->interactsWithPlayerSword) << "it cannot be struck again";
  EXPECT_EQ(switchAt(struck).hitpointsLeft(), 1) << "hits never lower its hit points";
  // Gives the announcement time to pass through the room script and come back as the relayed
  // message, and the blocks time to act on it.
  room.playFrames(3, FRAME);

  ASSERT_EQ(room.messages.count("__trigger"), 1);
  const LuaMember* announced = room.messages.named("__trigger")[0];
  EXPECT_EQ(announced->at("id")->text(), "gate");
  EXPECT_EQ(announced->at("subEvent")->text(), "time-block");
  // The input carries the id of the switch that announced, which lets that switch know its own
  // message when the relay brings it back.
  EXPECT_EQ(announced->at("input")->number(), struck);
  ASSERT_EQ(room.messages.count("__trigger-time-block"), 1) << "relayed by the room script";
  for (int id : blocks) {
    EXPECT_TRUE(solid(id));
    EXPECT_EQ(track(id), "activated");
  }
  EXPECT_FALSE(room.objectAs<TimeBlock>(outside).active());
  // The two blocks in the area turned on; the one outside adds no sound.
  EXPECT_EQ(room.audio.count(Sounds::BREAKING), 2);
  EXPECT_EQ(switchAt(other).state(), State::ENABLED) << "turned on silently";
  EXPECT_EQ(room.messages.count("__trigger"), 1) << "a silent switch announces nothing";
  EXPECT_EQ(switchAt(struck).state(), State::ENABLED) << "its own input is ignored";

  // The warning about L - 3 s after the first announcement, then everything back.
  const double warnAt = L - 3.0;
  // Counted from the end of the strike, while the announcement came a few frames to either side of
  // that. The checks therefore keep about 0.1 s away from each expected moment.
  double now = 3 * FRAME;
  while (now < warnAt - 0.1) {
    room.playFrame(FRAME);
    now += FRAME;
  }
  EXPECT_EQ(room.audio.count(Sounds::TIMED_BLOCKS), 0);
  // The loop stops at 122 frames, 1.906 s, just before the warning at 2 s. Thirteen more frames
  // reach 2.109 s, just after it.
  room.playFrames(13, FRAME);
  now += 13 * FRAME;
  EXPECT_EQ(room.audio.count(Sounds::TIMED_BLOCKS), 1);
  for (const auto& effect : room.audio.effects)
    if (effect.type == Sounds::TIMED_BLOCKS) {
      EXPECT_TRUE(effect.force);
    }
  while (now < L - 0.1) {
    room.playFrame(FRAME);
    now += FRAME;
  }
  EXPECT_TRUE(solid(blocks[0])) << "until the time is up";
  // The loop stops at 314 frames, 4.906 s, and sixteen more reach 5.156 s, so the end of the run
  // at 5 s falls between the two checks.
  room.playFrames(16, FRAME);
  // The second announcement is what turns the area back. Blocks and switches toggle on it as they
  // did on the first.
  EXPECT_EQ(room.messages.count("__trigger"), 2);
  for (int id : blocks) {
    EXPECT_FALSE(room.objectAs<TimeBlock>(id).active());
    EXPECT_FALSE(surfaceOf(id).body->resolveDynamic);
    EXPECT_EQ(track(id), "default");
  }
  EXPECT_EQ(switchAt(struck).state(), State::DISABLED);
  EXPECT_EQ(switchAt(other).state(), State::DISABLED);
  EXPECT_EQ(track(struck), "default");
  EXPECT_TRUE(surfaceOf(struck).body->interactsWithPlayerSword);
  // Another 4.7 seconds, long enough for a run that started over to show its warning.
  room.playFrames(300, FRAME);
  EXPECT_EQ(room.messages.count("__trigger"), 2) << "the run is over";
}

TEST_F(TimeBlockRunTest, InputsDecideWhichSwitchesAnswer) {
  using State = TimeBlockSwitch::EntityState;
  layout(true);
  // The messages are published directly with the box of this switch alone, so neither the room
  // script nor the blocks play a part.
  const BoundingBox area = boxOf(other);
  const auto send = [&](LuaMember* input) {
    std::unordered_map<std::string, LuaMember*> data = {
        {"box", CreateLuaTable({{"x", CreateLuaNumber(area.x)},
                                {"y", CreateLuaNumber(area.y)},
                                {"width", CreateLuaNumber(area.width)},
                                {"height", CreateLuaNumber(area.height)}})}};
    if (input != nullptr) data["input"] = input;
    message("__trigger-time-block", CreateLuaTable(data));
  };
  // The three messages follow one another: the switch's own id leaves it off, no input turns it on
  // and the other switch's id turns it off again. Each state is read straight after the message,
  // without a frame between.
  send(CreateLuaNumber(other));
  EXPECT_EQ(switchAt(other).state(), State::DISABLED) << "its own input";
  send(nullptr);
  EXPECT_EQ(switchAt(other).state(), State::ENABLED) << "no input counts as 0, another switch's";
  send(CreateLuaNumber(struck));
  EXPECT_EQ(switchAt(other).state(), State::DISABLED);
  trigger("__trigger_initial", other, 0, 0, CreateLuaBoolean(true));
  EXPECT_EQ(switchAt(other).state(), State::DISABLED) << "initial triggers change nothing";
  room.playFrames(10, FRAME);
  // The switch was turned on and off by messages only, and a switch changed that way starts no run
  // and announces nothing.
  EXPECT_EQ(room.messages.count("__trigger"), 0);
}

TEST_F(TimeBlockRunTest, WithoutAUsableTimeTheRunLastsTheWarning) {
  const LogCapture log;
  layout(false);
  EXPECT_FLOAT_EQ(switchAt(struck).blockTimeLive(), 0.0f) << "a text gives the default";
  EXPECT_EQ(log.count("Level argument 'block_time_live' of " + LEVEL + " is a string"), 1);
  strike();
  // A time of 0 less the 3 seconds of warning leaves nothing to wait for, so the warning sounds
  // within these few frames.
  room.playFrames(4, FRAME);
  EXPECT_EQ(room.audio.count(Sounds::TIMED_BLOCKS), 1) << "the first wait ends at once";
  EXPECT_TRUE(solid(blocks[0]));
  // 200 frames are 3.125 seconds, just over the 3 seconds that the warning lasts.
  room.playFrames(3 * 64 + 8, FRAME);
  EXPECT_FALSE(room.objectAs<TimeBlock>(blocks[0]).active());
  EXPECT_EQ(switchAt(struck).state(), TimeBlockSwitch::EntityState::DISABLED);
}

// Gems and the consumable base.

TEST_F(TriggerPuzzlesTest, AGemUnderABreakableBlockWaitsThenBobsAndIsTakenOnce) {
  // Block and gem share one cell, so the block's body covers the gem's from the start.
  const int block = place("BLOCK", 2, -2);
  const int gem = place("GEM", 2, -2);
  start();
  Gem& object = room.objectAs<Gem>(gem);
  const float w = GridCoordSystem::Unit.w, h = GridCoordSystem::Unit.h;
  // Taken before any frame, as the middle about which the gem should later bob.
  const Point rest = centreOf(gem);
  EXPECT_EQ(surfaceOf(gem).body->type, Gem::GEM_TYPE);
  for (int i = 0; i < 30; ++i) {
    room.playFrame(FRAME);
    EXPECT_FALSE(object.revealed());
    EXPECT_NEAR(boxOf(gem).width, w * 0.5f, 1e-5f);
    EXPECT_NEAR(boxOf(gem).height, h * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(centreOf(gem).y, rest.y) << "still while hidden";
  }

  // A body of script type 13 breaks the block.
  PhysicalProperties* hammer = probe(13, boxOf(block));
  room.playFrames(2, FRAME);
  // The probe is retired at once, so that it does not go on touching the fragments or the gem in
  // the frames that follow.
  hammer->owner = nullptr;
  hammer->removed = true;
  EXPECT_EQ(room.room->objectById(block), nullptr);
  // Its falling fragments are breakable blocks too: the gem waits until they are clear.
  for (int i = 0; i < 600 && !object.revealed(); ++i) room.playFrame(FRAME);
  // The loop above gives up after 600 frames, about 9.4 seconds, so a gem that never shows fails
  // here instead of hanging the test.
  ASSERT_TRUE(object.revealed());
  // The box grows from half a cell to 1.4 cells when the gem is revealed, which makes it easier to
  // take than its hidden size would.
  EXPECT_NEAR(boxOf(gem).width, w * 1.4f, 1e-5f);
  float low = centreOf(gem).y, high = low;
  // The 40 frames, 0.625 s, must take in both the highest and the lowest point of the bobbing, or
  // the measured height would fall short of twice the amplitude.
  for (int i = 0; i < 40; ++i) {
    room.playFrame(FRAME);
    low = std::min(low, centreOf(gem).y);
    high = std::max(high, centreOf(gem).y);
    EXPECT_FLOAT_EQ(centreOf(gem).x, rest.x);
  }
  EXPECT_NEAR(high - low, 2 * Gem::BOB_AMPLITUDE, 0.002) << "it bobs about its place";
  EXPECT_NEAR((high + low) / 2, rest.y, 0.002);

  const unsigned gold = room.profile->gold();
  // The key is copied while the gem exists; after it is taken there is no object left to ask.
  const std::string key = object.persistentKey();
  room.placePlayer(centreOf(gem).x - 0.02f, centreOf(gem).y - 0.06f);
  room.playFrames(3, FRAME);
  EXPECT_EQ(room.profile->gold(), gold + 100);
  EXPECT_EQ(room.audio.count(Sounds::GEM_PICK_UP), 1);
  EXPECT_TRUE(room.profile->getBoolean(key));
  EXPECT_EQ(room.room->objectById(gem), nullptr);
  int sparkles = 0;
  // The sparkle is spawned during play and so gets an id above the gem's, which was placed last.
  // The range of 200 leaves room for the block's fragments, which took ids before it.
  for (int id = gem + 1; id < gem + 200; ++id)
    if (room.room->objectById(id) != nullptr && surfaceOf(id).resourceName == Res::Particles::Sparkle::Green) ++sparkles;
  EXPECT_EQ(sparkles, 1);

  // Gone on every later build of the room.
  room.enter(level);
  room.playFrames(3, FRAME);
  EXPECT_EQ(room.room->objectById(gem), nullptr);
  EXPECT_EQ(room.profile->gold(), gold + 100);
}

// The block's static body is never freed before its room: removed, it must stop hiding the gem.
TEST_F(TriggerPuzzlesTest, AGemUnderABlockBrokenOnAnEarlierVisitShowsOnTheNext) {
  const int block = place("BLOCK", 2, -2);
  const int gem = place("GEM", 2, -2);
  start();
  room.playFrames(3, FRAME);
  // Shows that the block does hide the gem on the first visit; without this the last check would
  // prove nothing.
  ASSERT_FALSE(room.objectAs<Gem>(gem).revealed());
  PhysicalProperties* hammer = probe(13, boxOf(block));
  room.playFrames(2, FRAME);
  hammer->owner = nullptr;
  hammer->removed = true;
  ASSERT_EQ(room.room->objectById(block), nullptr);

  // The block is broken but the gem was never taken, so the second build leaves out the first and
  // keeps the second.
  room.enter(level);
  room.playFrames(3, FRAME);
  EXPECT_EQ(room.room->objectById(block), nullptr) << "gone on the revisit";
  EXPECT_TRUE(room.objectAs<Gem>(gem).revealed());
}

// The screen point nearest to the grid point whose conversion back gives it exactly.
float ExactNdc(float grid, float ndc, bool vertical) {
  // Converts one coordinate back to the grid and leaves the other at 0, since each axis is
  // searched on its own.
  const auto back = [vertical](float v) {
    const auto g = GridCoordSystem::TranslateNdcToGrid({vertical ? 0.0f : v, vertical ? v : 0.0f, 0, 0, 0});
    return vertical ? g.y : g.x;
  };
  float up = ndc, down = ndc;
  // Walks outwards from the first guess one float at a time in both directions, so the nearest
  // match is found first. At each distance the upper value is tried before the lower.
  for (int i = 0; i < 64; ++i) {
    if (back(up) == grid) return up;
    if (back(down) == grid) return down;
    up = std::nextafter(up, 10.0f);
    down = std::nextafter(down, -10.0f);
  }
  // With no exact match within 64 floats either way, the first guess is returned as it is.
  return ndc;
}

TEST_F(TriggerPuzzlesTest, AGemKeyNamesTheLevelAndItsCell) {
  const int gem = place("GEM", 2, 7);
  const int twin = place("GEM", 2, 7);
  start();
  const Gem& object = room.objectAs<Gem>(gem);
  // The key is built from the cell and not from the id, so two gems in one cell share it and
  // taking one marks both as taken.
  EXPECT_EQ(room.objectAs<Gem>(twin).persistentKey(), object.persistentKey()) << "one cell, one key";
  EXPECT_EQ(object.persistentKey().rfind("CO_" + LEVEL + "_", 0), 0u) << object.persistentKey();

  // A centre at grid (3, 7.25): one digit after the point, as %.1f rounds.
  const auto ndc = GridCoordSystem::TranslateGridToNdc({3.0f, 7.25f, 0, 0, 0});
  PhysicalProperties body;
  // A box without width or height has its centre at its corner, so the key is made from exactly
  // this point.
  body.bb = BoundingBox{ExactNdc(3.0f, ndc.x, false), ExactNdc(7.25f, ndc.y, true), 0.0f, 0.0f};
  // 7.25 is exact in binary, so it lies halfway between 7.2 and 7.3 and goes to the even digit,
  // 7.2. A value one float higher would give 7.3, which is why the point is searched for above.
  EXPECT_EQ(object.generateKey(&body, LEVEL), "CO_" + LEVEL + "_3.0_7.2");
}

TEST_F(TriggerPuzzlesTest, AConsumableIsTakenOnceByScriptTypeTwoOnly) {
  const int gem = place("GEM", 2, 0);
  // A stored false still shows the gem.
  start();
  const std::string key = room.objectAs<Gem>(gem).persistentKey();
  // The key is there but false, so the next build must look at the value and not merely at whether
  // the key exists.
  room.profile->setBoolean(key, false, false);
  start();
  ASSERT_NE(room.room->objectById(gem), nullptr);
  const unsigned gold = room.profile->gold();
  const BoundingBox box = boxOf(gem);

  // Covers the whole gem, so the script type is the only thing that can keep it from being taken.
  PhysicalProperties* stranger = probe(5, box);
  room.playFrames(3, FRAME);
  EXPECT_NE(room.room->objectById(gem), nullptr) << "script type 5 takes nothing";
  stranger->owner = nullptr;
  stranger->removed = true;

  // Several contacts in one step give one reward.
  for (int i = 0; i < 3; ++i) probe(2, box);
  // Three bodies of type 2 touch the gem in the same step. Without a guard against repeats the
  // gold would rise by 300 and the sound would play three times.
  room.playFrames(3, FRAME);
  EXPECT_EQ(room.profile->gold(), gold + 100);
  EXPECT_EQ(room.audio.count(Sounds::GEM_PICK_UP), 1);
  EXPECT_EQ(room.room->objectById(gem), nullptr);
}

TEST_F(TriggerPuzzlesTest, ASpawnedGemFallsAndLandsWithoutBobbing) {
  start();
  room.playFrame(FRAME);
  // The spawner writes the new object's id here. The frame played after the call comes before the
  // object is looked up.
  int id = -1;
  room.room->itemSpawner()->spawnGrid("GEM", &id, 2.0f, 0.0f, 0.0f, nullptr, "");
  room.playFrame(FRAME);
  Gem& gem = room.objectAs<Gem>(id);
  const PhysicalProperties* body = surfaceOf(id).body;
  EXPECT_TRUE(body->gravity && body->resolveStatic);
  EXPECT_FLOAT_EQ(body->friction, NativeConsumable::DROP_FRICTION);
  EXPECT_FLOAT_EQ(body->mass, NativeConsumable::DROP_MASS);
  // 120 frames, 1.875 s, cover the fall from row 0 to the floor in row -3.
  room.playFrames(120, FRAME);
  // Nothing covers this gem, yet it stays unrevealed: a dropped gem follows gravity and never goes
  // over to bobbing or to the larger box.
  EXPECT_FALSE(gem.revealed());
  EXPECT_NEAR(boxOf(id).width, GridCoordSystem::Unit.w * 0.5f, 1e-5f) << "it keeps its small box";
  EXPECT_LT(boxOf(id).y, GridCoordSystem::TranslateGridToNdc({0, 0, 0, 0, 0}).y) << "it fell";
  EXPECT_GT(boxOf(id).y - boxOf(id).height, GridCoordSystem::TranslateGridToNdc({0, -3, 0, 0, 0}).y - 0.01f)
      << "onto the floor";
}

} // namespace
} // namespace Velkor::Tests
