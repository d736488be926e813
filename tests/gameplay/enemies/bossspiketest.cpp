/*
 * Sends script messages to three spikes on a floor and checks which of them rise, then follows one
 * through rumbling, rising, standing and sinking. Messages take effect while they are being
 * published, so states can be checked right after a send, while the timed stages need counted
 * frames. The stages are kept apart by what the spike may do in them: it harms and is solid only
 * while it stands, and it takes a spawn only when hidden and a despawn only when up.
 */
#include "gameplay/enemies/bossspike.h"
#include "physics/phys.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/creatureharness.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velkor {
namespace {

using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using State = BossSpike::EntityState;
using Tests::CreatureHarness;

// Rumble 3 s, then the 0.5 s "go_up": up after 3.5 s; "go_down" lasts 0.5 s.
constexpr int RISE_FRAMES = 212;
// At 60 frames a second the two times are 210 and 30 frames; both counts add two for the changes
// from one step to the next.
constexpr int SINK_FRAMES = 32;

class BossSpikeTest : public ::testing::Test {
protected:
  BossSpikeTest() { build(); }

  // Spikes "a", "b" and one without a name, side by side on the floor.
  void build() {
    // The number of ids also gives the next spike's column, 0, 2 and then 4, so an old list would
    // shift them.
    ids_.clear();
    Content::LevelBuilder level = room.level();
    for (const char* name : {"a", "b", ""}) {
      level.place(CreatureHarness::SPIKE, static_cast<float>(ids_.size() * 2), CreatureHarness::FLOOR + 2.0f, 1, 2);
      // The third spike gets no "id" argument at all, yet it answers to the empty name.
      if (*name != '\0') level.text("id", name);
      ids_.push_back(static_cast<int>(level.data.records.size()) - 1);
    }
    room.enter(level);
  }

  BossSpike& spike(int i) { return room.object<BossSpike>(ids_[i]); }

  // Sends the message with the payload (none when null).
  void send(const std::string& name, LuaMember* payload = nullptr) {
    // Takes over the payload and frees it on return. The event carries a bare pointer, which is
    // good only during the publishing.
    std::unique_ptr<LuaMember> data(payload);
    room.events.publish(Event::ScriptEvent{name, data.get()});
  }

  std::string risen() {
    std::string which;
    // One character a spike, its letter when it rumbles: "a--" means that only the first does. A
    // spike further on in its rise shows as '-' too.
    for (int i = 0; i < 3; ++i) which += spike(i).state() == State::Rumble ? "abc"[i] : '-';
    return which;
  }

  CreatureHarness room;
  std::vector<int> ids_;
};

TEST_F(BossSpikeTest, ASpawnRaisesTheSpikeItNamesOrEverySpike) {
  struct Case {
    const char* name;
    LuaMember* payload;
    const char* risen;
  };
  // The payloads are built once and freed by the send, so no case can be sent twice.
  const Case cases[] = {
      {"a", CreateLuaTable({{"id", CreateLuaString("a")}}), "a--"},
      {"no payload", nullptr, "abc"},
      {"the empty name", CreateLuaTable({{"id", CreateLuaString("")}}), "--c"},
      {"another name", CreateLuaTable({{"id", CreateLuaString("z")}}), "---"},
  };
  for (const Case& c : cases) {
    // Fresh spikes, or those raised by the case before would still rumble and be counted.
    build();
    send(BossSpike::EVT_SPIKE_SPAWN, c.payload);
    EXPECT_EQ(risen(), c.risen) << c.name;
  }
  // The last case raised none, so all three are still hidden here and show how a spike rests:
  // unseen, harmless and not solid.
  for (int i = 0; i < 3; ++i) {
    const PhysicalProperties* body = spike(i).body();
    EXPECT_FALSE(spike(i).enemySurface()->visible);
    EXPECT_FALSE(spike(i).enemySurface()->hideInStaticRender);
    EXPECT_FALSE(body->interactsWithPlayer || body->damagesPlayer || body->resolveStatic || body->resolveDynamic);
    EXPECT_TRUE(body->resolveOptOut && !body->needsUpdate);
  }
}

TEST_F(BossSpikeTest, APayloadThatNamesNoSpikeUsablyRaisesNoneWithAWarning) {
  Tests::LogCapture log;
  // Three ways to fail: a number in place of a table, a table without "id", and an "id" that is
  // not text. With three spikes each complaining, that makes 9 warnings.
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaNumber(3));
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"name", CreateLuaString("a")}}));
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaNumber(1)}}));
  EXPECT_EQ(risen(), "---");
  EXPECT_EQ(log.count("Script event 'spike-spawn' without a text \"id\""), 9) << "each spike, each message";
}

TEST_F(BossSpikeTest, ASpikeRumblesWithOneQuakeRisesAndSinksOnDespawn) {
  // Has to listen before the spawn, because the quake is sent during it.
  Tests::Recorder<Event::QuakeOccured> quakes(&room.events);
  BossSpike& a = spike(0);
  const PhysicalProperties* body = a.body();
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaString("a")}}));
  ASSERT_EQ(quakes.received.size(), 1u);
  EXPECT_FLOAT_EQ(quakes.received[0].strength, 1.0f);
  EXPECT_DOUBLE_EQ(quakes.received[0].duration, 3.0);
  EXPECT_TRUE(quakes.received[0].sound);
  EXPECT_EQ(quakes.received[0].model, Event::QuakeOccured::SINE);
  EXPECT_TRUE(a.enemySurface()->visible);
  EXPECT_EQ(CreatureHarness::TrackOf(a.enemySurface()), "rumble");

  // Both messages arrive during the rumble and must change nothing: the despawn may not cut the
  // rise short, nor the spawn start a second quake.
  send(BossSpike::EVT_SPIKE_DESPAWN);
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaString("a")}}));
  // One frame past the 3 s of rumbling, so the spike is in its rise but not yet up.
  room.frames(181);
  EXPECT_EQ(quakes.received.size(), 1u) << "one quake per rise";
  EXPECT_EQ(CreatureHarness::TrackOf(a.enemySurface()), "go_up");
  EXPECT_EQ(room.audio.count(33), 1);
  EXPECT_FALSE(room.audio.effects.back().force);
  EXPECT_FALSE(body->damagesPlayer || body->resolveDynamic) << "harmless and not solid while rising";
  // The rest of the count, 212 - 181 = 31 frames, covers the 0.5 s of "go_up".
  room.frames(RISE_FRAMES - 181);
  ASSERT_EQ(a.state(), State::Damage) << "the despawn during the rumble was ignored";
  EXPECT_EQ(CreatureHarness::TrackOf(a.enemySurface()), "up");
  EXPECT_TRUE(body->resolveStatic && body->resolveDynamic && body->interactsWithPlayer && body->damagesPlayer);
  EXPECT_FALSE(body->interactsWithPlayerSword || body->gravity);

  send(BossSpike::EVT_SPIKE_DESPAWN);
  EXPECT_EQ(a.state(), State::Gone);
  // Checked without a frame in between: the spike stops harming and blocking as soon as it is told
  // to sink, before it has moved.
  EXPECT_FALSE(body->damagesPlayer || body->resolveDynamic || body->resolveStatic || body->interactsWithPlayer);
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaString("a")}}));
  EXPECT_EQ(a.state(), State::Gone) << "no spawn while sinking";
  room.frames(SINK_FRAMES);
  EXPECT_EQ(a.state(), State::Hidden);
  EXPECT_FALSE(a.enemySurface()->visible);
  EXPECT_EQ(room.audio.count(33), 2);

  // The same message that was refused while it sank works again now that it is hidden.
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaString("a")}}));
  EXPECT_EQ(quakes.received.size(), 2u) << "a second rise shakes again";
}

TEST_F(BossSpikeTest, UpItHurtsByThePlayersArmourAsItStandsEachFrame) {
  room.profile->armor(1, &room.events);
  send(BossSpike::EVT_SPIKE_SPAWN, CreateLuaTable({{"id", CreateLuaString("b")}}));
  room.frames(RISE_FRAMES);
  BossSpike& b = spike(1);
  ASSERT_EQ(b.state(), State::Damage);
  EXPECT_FLOAT_EQ(b.body()->baseDamage, 6.0f);
  room.profile->armor(2, &room.events);
  // No new spawn and no change of state: a single frame is enough for the standing spike to take
  // the new armour into account, from 6 to 8.
  room.frame();
  EXPECT_FLOAT_EQ(b.body()->baseDamage, 8.0f);
}

} // namespace
} // namespace Velkor
