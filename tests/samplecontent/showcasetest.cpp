// What the README promises in each showcase room, met as a player meets it: in through the
// cavern's doorway, then along the room's floor to its right end and back to its left end,
// arrow keys held through the real stage with fixed steps, jumping where the way is held up.
// Every thing the README lists must be alive, drawn and on the screen the camera shows in
// some frame of that walk once the room's transition is over, and must not be lost outside
// the room at its end. The walking player can be neither hurt nor killed, so the hazards do
// not end the walk.
#include "core/events.h"
#include "gameplay/enemies/enemy.h"
#include "resources/playerkeys.h"
#include "render/gridcoordsystem.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sampleplay.h"
#include "samplecontent/traversal.h"
#include "scriptvalues/luatypes.h"
#include "support/recorder.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Velkor {
namespace {

using Tests::SamplePlayTest;
constexpr int SECOND = SamplePlayTest::SECOND;

// Object types of the things below; native entities (6) are told apart by behaviour.
constexpr int32_t NATIVE = 6;
constexpr int32_t PROXY = 20;
constexpr int32_t SWITCH = 22;
constexpr int32_t SPRINGBOARD = 35;
constexpr int32_t SCRIPTED = 38;
constexpr int32_t SCRIPTED_ENEMY = 39;
constexpr int32_t SCRIPTED_ENEMY_ALT = 46;

// What a thing must show to count as seen.
enum class Count {
  // Every one the level places, each in some frame.
  EACH,
  // What comes and goes while the room runs (a script, a creature or the player's walk
  // makes it; a particle lives a fraction of a second): the live ones of the kind, placed
  // or made, a second on screen in all. A glimpse as the room appears is not a look.
  SOME,
};

// A thing the README lists, by the picture and the kind it has in the level.
struct Thing {
  std::string name;
  std::string resource;
  int32_t type;
  int32_t behaviour = 0;
  Count count = Count::EACH;
  // False for what has no picture by design (a zone, the ladder's grip): being on the
  // screen is what a player meets of it.
  bool drawn = true;
};

// What the room's script hands the player, by item slot (-1: the shield).
struct Gift {
  std::string name;
  int slot;
};

struct Showcase {
  std::string level;
  std::vector<Thing> things;
  std::vector<Gift> gifts = {};
  // The item slot a player uses where the way is held up (-1: none).
  int item = -1;
};

Thing Native(const std::string& name, const std::string& resource, int32_t behaviour, Count count = Count::EACH) {
  return Thing{name, resource, NATIVE, behaviour, count};
}

const std::vector<Showcase>& Showcases() {
  static const std::vector<Showcase> rooms{
      // "a training ground with enemies"
      {Sample::TRAINING_LEVEL,
       {{"sentry", Sample::SENTRY, SCRIPTED_ENEMY},
        Native("training dummy", Sample::TRAINING_DUMMY, 6),
        Native("ghost skull", Sample::GHOST_SKULL, 4)}},
      // "a room of native creatures": each kind of creature it places, the shots its script
      // lets loose, and the stalactites and the poison they drip.
      {Sample::BESTIARY_LEVEL,
       {Native("spike", Sample::BOSS_SPIKE, 28),
        Native("bat", Sample::BAT, 11),
        Native("red bat", Sample::RED_BAT, 59),
        Native("zombie", Sample::ZOMBIE, 33),
        Native("bird", Sample::BIRD, 35),
        Native("larva", Sample::LARVA, 34),
        Native("anemone", Sample::ANEMONE, 16),
        Native("jellyfish", Sample::JELLYFISH, 23),
        Native("vertical fire eye", Sample::FIRE_EYE_VERTICAL, 39),
        Native("horizontal fire eye", Sample::FIRE_EYE_HORIZONTAL, 40),
        Native("fire eye of both ways", Sample::FIRE_EYE_BOTH, 41),
        {"poison stalactite", Sample::POISON_STALACTITE, SCRIPTED},
        Native("poison drop", Sample::POISON_DROP, 61, Count::SOME),
        Native("shot", Sample::PROJECTILE, 64, Count::SOME)}},
      // "its script gives the shield and the five items; breakable blocks, two switches
      // gating the way and a particle of every kind"
      {Sample::ARMOURY_LEVEL,
       {Native("breakable block", Sample::BREAKABLE_BLOCK, 15),
        {"switch", Sample::SWITCH_SHEET, SWITCH},
        Native("ember", Sample::EMBER, 46, Count::SOME),
        Native("spark", Sample::SPARK, 65, Count::SOME),
        Native("shard", Sample::SHARD, 66, Count::SOME),
        Native("smoke", Sample::SMOKE, 73, Count::SOME),
        Native("arrow's after-images", Keys::Particles::ARROW_AFTER_IMAGES, 60, Count::SOME),
        Native("dust explosion", Keys::Particles::EXPLOSION_DUST, 62, Count::SOME),
        Native("fire explosion", Keys::Particles::EXPLOSION_FIRE, 62, Count::SOME)},
       {{"shield", -1}, {"gauntlet", 0}, {"lantern", 1}, {"skeleton wand", 2}, {"magnet", 3}, {"flintlock", 4}}},
      // "platforms on guide tracks, water, wind, a ladder, springboard, conveyor, traps and
      // story blocks"; the wind is seen by what it blows.
      {Sample::TRAVERSAL_LEVEL,
       {{"platform on guides", Sample::GUIDED_PLATFORM, PROXY},
        Native("water", Sample::WATER, 26),
        Native("wind", Sample::WIND_PARTICLES, 46, Count::SOME),
        {"ladder", Sample::LADDER, NATIVE, 24, Count::EACH, false},
        {"springboard", Sample::SPRINGBOARD, SPRINGBOARD},
        Native("conveyor", Sample::CONVEYOR, 63),
        Native("spike trap", Sample::SPIKE_TRAP, 8),
        Native("moving story block", Sample::MOVING_BLOCK, 29),
        Native("retracting story block", Sample::RETRACT_BLOCK, 31)}},
      // "conduit bullets, fish in a tank behind a wall, note bubbles, eyes, a gear walker on
      // guides that a brazier burns, a harpoon that pops bubbles, a zone that ends the fish,
      // and necro fire"
      {Sample::BESTIARY2_LEVEL,
       {Native("conduit bullet", Sample::CONDUIT_BULLET, 37, Count::SOME),
        Native("bulb fish", Sample::BULB_FISH, 69),
        Native("glow fish", Sample::GLOW_FISH, 70),
        Native("note bubble", Sample::NOTE_BUBBLE, 77, Count::SOME),
        Native("eye", Sample::SMALL_EYE, 78, Count::SOME),
        Native("gear walker", Sample::GEAR_WALKER, 76),
        {"brazier", Sample::BRAZIER, SCRIPTED},
        {"harpoon", Sample::HARPOON, SCRIPTED_ENEMY_ALT},
        {"zone that ends the fish", Sample::TRIGGER_ZONE, SCRIPTED, 0, Count::EACH, false},
        Native("necro fire", Sample::NECRO_FIRE, 75)}},
      // "time blocks and their switches, gems, one inside a breakable block, force fields
      // behind a step, hue blocks, fake spikes and a poison lock"
      {Sample::PUZZLES_LEVEL,
       {Native("time block", Sample::TIME_BLOCK, 44),
        Native("time block switch", Sample::TIME_BLOCK_SWITCH, 43),
        Native("green gem", Sample::GEMS[0], 49),
        Native("blue gem", Sample::GEMS[1], 50),
        Native("red gem", Sample::GEMS[2], 51),
        Native("purple gem", Sample::GEMS[3], 52),
        Native("breakable block round a gem", Sample::GEM_BLOCK, 15),
        Native("small force field", Sample::FORCE_FIELDS[0], 19),
        Native("tall force field", Sample::FORCE_FIELDS[1], 20),
        Native("wide force field", Sample::FORCE_FIELDS[2], 21),
        Native("hue block", Sample::HUE_BLOCK, 17),
        Native("fake spike", Sample::FAKE_SPIKE, 18),
        Native("poison lock", Sample::POISON_LOCK, 22)}},
      // "roots the lantern burns, an ice block the wand's bolt shatters, a magnet block and
      // two conduit orbs for the magnet, which drags an orb onto the spark coil between
      // them, where the orb bursts, a spiked ball on a chain, a saw blade round a guide
      // loop, and spikes, slime and a burning zone": the roots wall the room off, and a
      // player burns them with the lantern (slot 1) to go on. The orb's burst, which takes
      // the magnet held at an orb, is played in the sample-play tests.
      {Sample::HAZARDS_LEVEL,
       {Native("roots", Sample::ROOTS, 38),
        Native("ice block", Sample::ICE_BLOCK, 67),
        Native("magnet block", Sample::MAGNET_BLOCK, 32),
        Native("conduit orb", Sample::CONDUIT_ORB, 72),
        {"spark coil an orb bursts on", Sample::SPARK_COIL, SCRIPTED},
        Native("spiked ball", Sample::SPIKE_BALL, 56, Count::SOME),
        Native("chain", Sample::CHAIN_LINK, 55, Count::SOME),
        Native("saw blade", Sample::SAW_BLADE, 74),
        Native("spikes", Sample::SPIKE_BLOCK, 48),
        Native("slime", Sample::SLIME, 71),
        {"burning zone", Sample::DAMAGE_BLOCK, NATIVE, 47, Count::EACH, false}},
       {},
       1},
  };
  return rooms;
}

// Not removed, and for a creature or other enemy, not dying.
bool Alive(const InteractiveObject& object) {
  if (object.removed) return false;
  const auto* enemy = dynamic_cast<const Enemy*>(&object);
  return enemy == nullptr || (enemy->body() != nullptr && enemy->body()->activated);
}

Point Centre(const BoundingBox& box) { return Point{box.x + box.width / 2, box.y - box.height / 2}; }

// A point of the screen in grid cells, as the level builder places things.
GridCoordSystem::GridElement Grid(const Point& p) { return GridCoordSystem::TranslateNdcToGrid({p.x, p.y}); }
float Column(float x) { return std::round(Grid({x, 0.0f}).x * 10) / 10; }
std::string Cell(const Point& p) {
  std::ostringstream text;
  text << "(" << Column(p.x) << ", " << std::round(Grid(p).y * 10) / 10 << ")";
  return text.str();
}

// What the walk showed of each thing of one room, frame by frame.
class Sightings {
public:
  Sightings(const Showcase& room, const LevelData& level) : room_(room), rows_(room.things.size()) {
    for (size_t i = 0; i < room.things.size(); ++i) byResource_[room.things[i].resource] = i;
    for (const LevelRecord& record : level.records) {
      const auto found = byResource_.find(level.resourceNames[record.resourceIndex]);
      if (found == byResource_.end() || room.things[found->second].count != Count::EACH) continue;
      rows_[found->second].unmatched.push_back(
          Placed{Point{record.x + record.scaleX, record.y - record.scaleY}, Point{record.x, record.y}});
    }
    scanTo_ = static_cast<int>(level.records.size()) + SCAN_AHEAD;
  }

  // One frame once the room shows: every thing the room holds, where it stands. Placed
  // things are told apart by their ids, which the room hands out one after another (to
  // what it makes as it runs, too); the first look pairs each with its place in the level.
  void look(const PlayableArea& area, const std::function<bool(const Point&)>& onScreen,
            const std::unordered_set<const Surface*>& drawn) {
    const bool first = frames_++ == 0;
    for (int id = 0; id < scanTo_; ++id) {
      const InteractiveObject* object = area.objectById(id);
      const Surface* surface = object != nullptr ? area.surfaceOf(object) : nullptr;
      if (surface == nullptr || surface->body == nullptr) continue;
      scanTo_ = std::max(scanTo_, id + SCAN_AHEAD);
      const auto found = byResource_.find(surface->resourceName);
      if (found == byResource_.end()) continue;
      const Thing& thing = room_.things[found->second];
      Row& row = rows_[found->second];
      const PhysicalProperties& body = *surface->body;
      if (body.interactionType != thing.type || (thing.type == NATIVE && body.behaviour != thing.behaviour)) {
        row.wrongKind = "object type " + std::to_string(body.interactionType) + ", behaviour " +
                        std::to_string(body.behaviour);
        continue;
      }
      const Point centre = Centre(body.bb);
      const bool alive = Alive(*object);
      if (first && thing.count == Count::EACH && !surface->spawned) row.match(id, centre, alive);
      const auto placed = row.placed.find(id);
      Sighting& sighting = placed != row.placed.end() ? placed->second.sighting : row.made;
      const bool shown = onScreen(centre);
      if (!alive) {
        if (shown) ++sighting.dyingOnScreen;
        continue;
      }
      ++sighting.aliveFrames;
      sighting.lastAlive = frames_;
      sighting.lastAliveAt = centre;
      if (shown && (!thing.drawn || drawn.count(surface) != 0)) {
        ++sighting.seenFrames;
        sighting.lastSeen = frames_;
      }
    }
  }

  // After the walk: placed things still alive but outside the room's bounds are lost to
  // the player (a ghost skull flies through walls).
  void leave(const PlayableArea& area) {
    const Bounds bounds = area.levelBounds();
    for (Row& row : rows_)
      for (auto& [id, placed] : row.placed) {
        const InteractiveObject* object = area.objectById(id);
        if (object == nullptr || !Alive(*object)) continue;
        const Point c = Centre(area.surfaceOf(object)->body->bb);
        placed.lost = c.x < bounds.minX || c.x > bounds.maxX || c.y < bounds.minY || c.y > bounds.maxY;
      }
  }

  // One line for each thing the README lists that the walk did not show: its name, which
  // one, and what became of it.
  std::vector<std::string> failures() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < rows_.size(); ++i) {
      const Thing& thing = room_.things[i];
      const Row& row = rows_[i];
      const std::string name = room_.level + ": " + thing.name;
      if (!row.wrongKind.empty()) lines.push_back(name + ": its picture is on a thing of " + row.wrongKind);
      if (thing.count == Count::SOME) {
        if (row.made.seenFrames < LOOK) lines.push_back(name + ": " + Describe(row.made));
        continue;
      }
      const size_t count = row.placed.size() + row.unmatched.size();
      if (count == 0) lines.push_back(name + ": missing, the level places none");
      const auto which = [&](const Placed& placed) {
        std::ostringstream line;
        line << name;
        if (count > 1) line << " (one of " << count << ")";
        line << " placed at cell " << Cell(placed.corner) << ": ";
        return line.str();
      };
      for (const Placed& placed : row.unmatched)
        lines.push_back(which(placed) + "dead on arrival, gone before the room's transition was over");
      for (const auto& [id, placed] : row.placed) {
        if (!placed.arrived)
          lines.push_back(which(placed) + "dead on arrival, dying as the room's transition ended");
        else if (placed.sighting.seenFrames == 0)
          lines.push_back(which(placed) + Describe(placed.sighting));
        else if (placed.lost)
          lines.push_back(which(placed) + "left the room: alive outside it when the walk ended, last seen in frame " +
                          std::to_string(placed.sighting.lastSeen));
      }
    }
    return lines;
  }

private:
  static constexpr int LOOK = SECOND;
  static constexpr int SCAN_AHEAD = 256;

  struct Sighting {
    int aliveFrames = 0;
    int seenFrames = 0;
    int lastSeen = 0;
    int lastAlive = 0;
    Point lastAliveAt;
    int dyingOnScreen = 0;
  };
  struct Placed {
    Point centre;
    // The place the level gives it, which the level builder counts in cells.
    Point corner;
    Sighting sighting{};
    bool arrived = false;
    bool lost = false;
  };
  struct Row {
    // The level's places of the kind that no live thing took at the first look: gone
    // before it.
    std::vector<Placed> unmatched;
    std::map<int, Placed> placed;
    Sighting made;
    std::string wrongKind;

    // Pairs the thing with the nearest place of its kind.
    void match(int id, const Point& centre, bool alive) {
      const auto distance = [&](const Placed& p) { return std::hypot(p.centre.x - centre.x, p.centre.y - centre.y); };
      const auto nearest = std::min_element(unmatched.begin(), unmatched.end(),
                                            [&](const Placed& a, const Placed& b) { return distance(a) < distance(b); });
      if (nearest == unmatched.end()) return;
      placed.emplace(id, *nearest).first->second.arrived = alive;
      unmatched.erase(nearest);
    }
  };

  static std::string Describe(const Sighting& s) {
    std::ostringstream text;
    if (s.aliveFrames == 0)
      text << "never there alive while the player walked the room";
    else if (s.seenFrames == 0)
      text << "never seen: alive for " << s.aliveFrames << " frames, none of them drawn on the screen (last alive in frame "
           << s.lastAlive << ", at cell " << Cell(s.lastAliveAt) << ")";
    else
      return "seen for " + std::to_string(s.seenFrames) + " frames in all, short of the " + std::to_string(LOOK) +
             " a player needs to take it in";
    if (s.dyingOnScreen > 0) text << ", on it only dying (" << s.dyingOnScreen << " frames)";
    return text.str();
  }

  const Showcase& room_;
  std::unordered_map<std::string, size_t> byResource_;
  std::vector<Row> rows_;
  int scanTo_;
  int frames_ = 0;
};

class ShowcaseTest : public SamplePlayTest, public ::testing::WithParamInterface<Showcase> {
protected:
  // A frame, and what it showed once the room is the showcase's own and its transition over.
  void step(Sightings& sightings) {
    frame();
    if (stage->transition() != nullptr || stage->room()->file() != GetParam().level) return;
    std::unordered_set<const Surface*> drawn;
    for (const Tests::Draw& d : screen.draws)
      if (d.visible && d.color.a >= 0.5f) drawn.insert(d.surface);
    sightings.look(*stage->room(), [this](const Point& p) { return onScreen(p); }, drawn);
  }

  // Held toward one end of the room until the way there has held the player up for a
  // while: where it makes no headway, now and then a jump (held through its rise) or,
  // every other time, the room's item.
  void walk(InputAction toward, Sightings& sightings) {
    constexpr float HEADWAY = 0.04f; // half a cell
    constexpr int TRY_EVERY = SECOND * 3 / 4;
    constexpr int GIVE_UP = 6 * SECOND;
    constexpr int LEG = 60 * SECOND;
    const int item = GetParam().item;
    const float sign = toward == InputAction::Right ? 1.0f : -1.0f;
    stage->actionKeyPressed(toward);
    float best = stage->player()->getBoundingBox().x;
    int held = 0, tries = 0;
    for (int i = 0; i < LEG && held < GIVE_UP; ++i) {
      step(sightings);
      const float x = stage->player()->getBoundingBox().x;
      reach = {std::min(reach.x, x), std::max(reach.y, x)};
      if (sign * (x - best) > HEADWAY) {
        best = x;
        held = tries = 0;
        continue;
      }
      if (++held % TRY_EVERY != 0) continue;
      const InputAction action = item >= 0 && ++tries % 2 == 0 ? InputAction::Secondary : InputAction::Jump;
      stage->actionKeyPressed(action);
      for (int rise = 0; rise < SECOND && (rise == 0 || action == InputAction::Jump); ++rise, ++held) {
        step(sightings);
        if (rise > 0 && stage->player()->getProperty()->velocity.y <= 0.0f) break;
      }
      stage->actionKeyReleased(action);
    }
    stage->actionKeyReleased(toward);
  }

  // The player's left edge at its furthest left (x) and right (y).
  Point reach{1e9f, -1e9f};
};

TEST_P(ShowcaseTest, EveryThingTheReadmeListsIsSeenAliveWhileAPlayerWalksTheRoom) {
  const Showcase& room = GetParam();
  // Creatures draw on the C library's generator: each room from the same start.
  std::srand(1);
  const auto door = std::find_if(Sample::ShowcaseDoors().begin(), Sample::ShowcaseDoors().end(),
                                 [&](const Sample::ShowcaseDoor& d) { return d.level == room.level; });
  ASSERT_NE(door, Sample::ShowcaseDoors().end()) << "no doorway of the cavern leads there";
  if (room.item >= 0) {
    // As a player who chose the item on the in-game menu's items page.
    profile->unlockSecondary(room.item);
    profile->setEquipCycleFor(room.item, true);
    profile->saveEquipped(room.item);
  }
  Sightings sightings(room, ParseLevel(ReadLevelFile(LevelFilePath(room.level, 0), room.level), room.level));
  Tests::Recorder<Event::GameOver> deaths(&events);
  GameStage& stage = start(Sample::CAVERN_LEVEL);
  // Unhurt as after the console's "god", and unkillable as the player script makes a player
  // after a hit, which also keeps the touch of a spike trap from ending the walk.
  stage.player()->debug_setGodMode(true);
  const std::unique_ptr<Scripting::LuaMember> invincible(
      Scripting::CreateLuaTable({{"invincible", Scripting::CreateLuaBoolean(true)}}));
  stage.player()->configure(invincible.get());
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  goThroughDoor(door->cavernDoor, room.level);
  // Right first: from most doorways that is into the room.
  for (InputAction toward : {InputAction::Right, InputAction::Left}) walk(toward, sightings);
  ASSERT_TRUE(deaths.received.empty()) << "the walk ended in a death: " << where();
  sightings.leave(*stage.room());
  // Whether the walk was held up short of an end tells a fault of the walk from one of the room.
  std::ostringstream walked;
  walked << "the walk went from column " << Column(reach.x) << " to column " << Column(reach.y);
  SCOPED_TRACE(walked.str());
  for (const std::string& line : sightings.failures()) ADD_FAILURE() << line;
  for (const Gift& gift : room.gifts)
    EXPECT_TRUE(gift.slot < 0 ? profile->specialUnlocked() : profile->secondaryUnlocked(gift.slot))
        << room.level << ": the room's script did not give the " << gift.name;
}

void PrintTo(const Showcase& room, std::ostream* out) { *out << room.level; }

std::string RoomName(const ::testing::TestParamInfo<Showcase>& info) {
  std::string name;
  for (char c : info.param.level.substr(info.param.level.find('/') + 1))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(SampleShowcases, ShowcaseTest, ::testing::ValuesIn(Showcases()), RoomName);

} // namespace
} // namespace Velkor
