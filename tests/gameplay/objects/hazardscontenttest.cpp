/*
 * Plays the sample hazard room, with its packed resources and scripts, in the player harness and
 * judges it from outside through object ids, recorded events, log counts and boss meter values.
 * The fixture parses pack and level once, copies resources and scripts into the harness and makes
 * the player; a test then calls enter, which builds the room from the parsed level. That level is
 * a member, so a test may rewrite its records before entering.
 */
#include "core/atomicfile.h"
#include "gameplay/objects/allguides.h"
#include "gameplay/objects/blockingslime.h"
#include "gameplay/objects/chainlink.h"
#include "gameplay/objects/conduitmagnetblock.h"
#include "gameplay/objects/damageblock.h"
#include "gameplay/objects/endlink.h"
#include "gameplay/objects/iceblock.h"
#include "gameplay/objects/magnetblock.h"
#include "gameplay/objects/roots.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/rootfire.h"
#include "gameplay/objects/sawblade.h"
#include "gameplay/objects/spikebase.h"
#include "gameplay/objects/spikeblock.h"
#include "gameplay/player/player.h"
#include "physics/phys.h"
#include "resources/playerkeys.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/rooms.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "support/playerharness.h"
#include "ui/messagepump.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;

// A UI hub that keeps its meters as numbers.
class MeterPump : public UI::MessagePump {
public:
  explicit MeterPump(GameContext* context) : UI::MessagePump(context) {}
  // emplace leaves an existing entry alone, so showing a meter twice under one name does not
  // refill it.
  void pushBossMeter(const std::string& name, int max) override { meters.emplace(name, max); }
  bool hasBossMeter(const std::string& name) const override { return meters.count(name) != 0; }
  // at throws for a name that was not pushed, so lowering a meter before it is shown fails the
  // test; operator[] would quietly start one at 0 and take it below.
  void reduceBossMeter(const std::string& name, int amount) override { meters.at(name) -= amount; }
  int bossMeterValue(const std::string& name) const override { return meters.at(name); }

  std::map<std::string, int> meters;
};

// The generated hazard grounds with the sample pack and scripts, in the player harness.
class HazardsContentTest : public ::testing::Test {
protected:
  HazardsContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::HAZARDS_LEVEL, 0), Sample::HAZARDS_LEVEL),
                         Sample::HAZARDS_LEVEL)) {
    // A resource the harness already holds keeps its place and only missing names are added. The
    // atlas loop below does the opposite and overwrites.
    for (const auto& [name, resource] : pack->resourceIndex())
      if (room.context.resources.count(name) == 0) room.context.resources[name] = resource;
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    for (const std::string& script :
         {Sample::HAZARDS_SCRIPT, Sample::LANTERN_FIRE_SCRIPT, Sample::DOOR_SCRIPT, Sample::SPARK_COIL_SCRIPT})
      room.writeFile(script, IO::ReadWholeFile(CONTENT + "/" + script));
    room.makePlayer();
    room.pump = &pump;
  }
  ~HazardsContentTest() override {
    room.leave();
    // The pump is declared after room and so is destroyed before it; clearing the pointer once the
    // room is left keeps the harness from holding a dead pump.
    room.pump = nullptr;
  }

  PlayableArea& enter() {
    Content::LevelBuilder builder(Sample::HAZARDS_LEVEL);
    // Assigned anew on each call, so edits made to level between two visits show in the next room.
    builder.data = level;
    return room.enter(builder);
  }

  template <typename T>
  std::vector<T*> all() const {
    std::vector<T*> found;
    // Free ids give null, and dynamic_cast of null is null, so gaps are skipped. Ids from 600 on
    // are not looked at; a larger level needs a higher bound here and in the count of kinds.
    for (int id = 0; id < 600; ++id)
      if (auto* object = dynamic_cast<T*>(room.room->objectById(id))) found.push_back(object);
    return found;
  }

  std::unique_ptr<Pak::Atlas> pack;
  LevelData level;
  Tests::PlayerHarness room;
  MeterPump pump{&room.context};
};

TEST_F(HazardsContentTest, EveryKindStandsInTheRoomAndTheScriptShowsTheOrbsMeterWhichTheirBurstsEmpty) {
  const Tests::LogCapture log;
  enter();
  room.playFrames(3);
  std::map<std::type_index, int> found;
  // typeid of the dereferenced object names its exact class, while all also accepts subclasses. A
  // kind that is absent reads as 0 through operator[] and fails the comparison with a count.
  for (int id = 0; id < 600; ++id)
    if (InteractiveObject* object = room.room->objectById(id)) ++found[typeid(*object)];
  const std::pair<std::type_index, int> kinds[] = {
      {typeid(Roots), 3},      {typeid(IceBlock), 1},    {typeid(MagnetBlock), 1},   {typeid(ConduitMagnetBlock), 2},
      {typeid(SpikeBase), 1},  {typeid(ChainLink), 4},   {typeid(EndLink), 1},       {typeid(SawBlade), 1},
      {typeid(DamageBlock), 1}, {typeid(SpikeBlock), 1}, {typeid(BlockingSlime), 1}, {typeid(AngledGuideNE), 1}};
  for (const auto& [kind, count] : kinds) EXPECT_EQ(found[kind], count) << kind.name();
  EXPECT_EQ(pump.meters.at("boss.conduit"), 100);
  EXPECT_EQ(log.count("is not built yet"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
  EXPECT_EQ(log.count("[warn]"), 0);

  // The roots form one wall of cells two apart: the lantern's fire at its foot burns it all.
  const std::vector<Roots*> roots = all<Roots>();
  const Point foot = roots[0]->pos();
  room.room->itemSpawner()->spawnGrid(Keys::Particles::LANTERN_FIRE, nullptr, foot.x - 0.5f, foot.y + 0.5f, 0.1f,
                                      nullptr, "");
  room.playFrames(3);
  for (Roots* each : roots) EXPECT_EQ(each->state(), Roots::EntityState::BURNING);
  // The roots are gone after these frames, so the pointers kept in roots must not be followed
  // below.
  room.playFrames(120);
  EXPECT_TRUE(all<Roots>().empty());

  // An orb brought onto the spark coil, as the magnet drags it, bursts and lowers the meter
  // the script showed; the second burst empties it, and the fight is over.
  Tests::Recorder<Event::EndBossFight> ends(&room.events);
  const Surface* coil = nullptr;
  // The class alone does not tell which collider is the coil; the resource name on its surface
  // does.
  for (ScriptedInteractiveCollider* object : all<ScriptedInteractiveCollider>())
    if (room.room->surfaceOf(object)->resourceName == Sample::SPARK_COIL) coil = room.room->surfaceOf(object);
  ASSERT_NE(coil, nullptr);
  EXPECT_EQ(coil->body->type, ConduitMagnetBlock::TYPE_ELECTRIFIES);
  const BoundingBox spark = coil->body->bb;
  // left is the number of orbs that should remain after the pass. With 1 left the meter reads 100
  // - 50 = 50 and no end event has come; with 0 left it reads 0 and exactly one has.
  for (int left = 1; left >= 0; --left) {
    // Looked up afresh each time, as the orb of the pass before has burst. Only x changes, so the
    // orb keeps its own height.
    PhysicalProperties* body = room.room->surfaceOf(all<ConduitMagnetBlock>().at(0))->body;
    body->bb.x = spark.x;
    room.playFrames(60);
    EXPECT_EQ(all<ConduitMagnetBlock>().size(), static_cast<size_t>(left));
    EXPECT_EQ(pump.meters.at("boss.conduit"), 50 * left);
    EXPECT_EQ(ends.received.size(), left == 0 ? 1u : 0u);
  }
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(HazardsContentTest, ItsDoorwayEndsTheBossFightOnLeavingAndOneNamingNoEventSaysSoAndStillLeads) {
  Tests::Recorder<Event::EndBossFight> ends(&room.events);
  Tests::Recorder<Event::DoorPortalTransition> doors(&room.events);
  // Rewrites each "leaving" argument in the level, rebuilds the room, places the player at the
  // door and holds Up for two frames. The rewritten value stays in level until the next call
  // replaces it.
  const auto leaveBy = [&](const std::string& event) {
    for (LevelRecord& record : level.records)
      for (ParsedArg& argument : record.arguments)
        if (argument.name == "leaving") argument.value = event;
    PlayableArea& area = enter();
    const Surface* door = area.genericPortalById("hazards-door");
    room.placePlayer(door->body->bb.x, door->body->bb.y - door->body->bb.height);
    room.playFrames(10);
    room.player->actionKeyPressed(InputAction::Up, false);
    room.playFrames(2);
    room.player->actionKeyReleased(InputAction::Up, false);
  };

  leaveBy("EndBossFight");
  EXPECT_EQ(ends.received.size(), 1u);
  // An ASSERT, because the next check reads element 0.
  ASSERT_EQ(doors.received.size(), 1u);
  EXPECT_EQ(doors.received[0].data.destination, Sample::CAVERN_LEVEL);

  const Tests::LogCapture log;
  leaveBy("NoSuchEvent");
  EXPECT_EQ(log.count("The doorway hazards-door of " + Sample::HAZARDS_LEVEL + " raises nothing on leaving"), 1);
  // The recorders span both visits, so these are totals: doors goes from 1 to 2 while ends stays
  // at 1, which shows that the unknown name raised no event of its own.
  EXPECT_EQ(doors.received.size(), 2u) << "the player still goes through";
  EXPECT_EQ(ends.received.size(), 1u);
}

} // namespace
} // namespace Velkor
