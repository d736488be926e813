/*
 * Holds the player's sheets, scripts and behaviour against the built sample content. One fixture
 * wires a parsed atlas, a headless composer, a throwaway profile and the glyph sheets into a
 * GameContext. Three tests read that content directly, comparing track names, pixels or script
 * text. The other use is a live Player on a small floor: input events go in, a fixed number of
 * steps runs, and the state or current track is read back. Results therefore depend on counted
 * steps, not on the clock, and the checks inside a test build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "physics/physicsservice.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "gameplay/player/playersword.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/animation.h"
#include "render/camera.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "samplecontent/sheetframe.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace Velkor {
namespace {

// Returning a set drops order and repeats, so two sheets compare equal exactly when they name the
// same tracks.
std::set<std::string> TrackNames(const Resource& resource) {
  std::set<std::string> names;
  for (const Track& track : resource.trackCollection.tracks) names.insert(track.name);
  return names;
}

// The pixels of a track's first frame, none for a track the sheet lacks.
std::vector<unsigned char> FramePixels(const Pak::Atlas& atlas, const Pak::AtlasPixels& pixels,
                                       const Resource& resource, const std::string& track) {
  const auto& tracks = resource.trackCollection.tracks;
  const auto found = std::find_if(tracks.begin(), tracks.end(), [&track](const Track& t) { return t.name == track; });
  // An empty result cannot equal a real frame, so callers can tell a missing track by testing for
  // emptiness.
  if (found == tracks.end()) return {};
  return Tests::SheetFrame(atlas, pixels, resource, found->start).rgba();
}

// The player on a floor of its own, stepped a fixed 1/60 s a frame.
struct OnAFloor {
  // The player keeps to the addresses given here, so the camera and the room live in the same
  // object as the player and share its lifetime.
  OnAFloor(GameContext* context, Profile* profile) : player(context, profile, &camera, nullptr) {
    PhysicalProperties* floor = nullptr;
    PhysicsService::RegisterBody(SurfaceProperty{}, &room, {{-3.0f, -0.5f, 6.0f, 0.5f}, 0.0f, 0, 0, &floor});
    player.addToGraph(&room, nullptr);
    player.setPosition(Vector2(0.0f, -0.3f));
  }
  // Detaching happens in the destructor's body, while both player and room still exist; the
  // members are destroyed only afterwards, in reverse order of declaration.
  ~OnAFloor() { player.detachFromGraph(&room); }

  // Each step advances the player first and the physics second, so a key pressed before the call
  // can affect the very next simulation step. Thirty frames make half a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      player.advance(1.0 / 60);
      room.stepSimulation(1.0 / 60);
    }
  }

  Camera camera;
  TilePhysicsEngine room;
  Player player;
};

class PlayerContentTest : public ::testing::Test {
protected:
  // The save path is redirected before the profile is made, so that the profile works in the
  // temporary directory. The context gets pointers to members of this fixture and must not be used
  // after it.
  PlayerContentTest() {
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    ProfileApi::UsePath(Utf8::ToWide(saves.path()));
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    context.resources = atlas->resourceIndex();
    context.composer = &composer;
    context.events = &events;
    for (const auto& [font, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(&composer, context.resources.at(font)));
  }
  // The font cache is a process-wide singleton, while its sheets were made with this fixture's
  // composer; clearing it keeps them from outliving that composer.
  ~PlayerContentTest() override { Font::Cache::get().clear(); }

  // Declaration order matters here: members are initialised from top to bottom, so the directory
  // must change before the relative path resources.pak is parsed, and the atlas must exist before
  // the composer takes its pointer.
  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  Tests::TempDir saves;
  std::unique_ptr<Profile> profile;
  std::unique_ptr<Pak::Atlas> atlas = Pak::Atlas::Parse("resources.pak");
  SurfaceComposer composer{atlas.get(), COMPOSER_HEADLESS};
  EventAggregator events;
  GameContext context;
};

TEST_F(PlayerContentTest, EquipmentSheetsHaveEveryPoseOfTheArmour) {
  // The first armour's sheet serves as the reference for every other one.
  const std::set<std::string> poses = TrackNames(context.resources.at(Keys::ARMORS[0]));
  // Naming some poses outright stops the comparison below from passing when all sheets lack the
  // same pose.
  for (const char* pose : {"idle", "walk", "jump", "fall", "land", "hurt", "attack", "attack_down", "engage_blocking",
                           "blocking_air", "gauntlet_shoot_ladder", "lantern_use_air"})
    EXPECT_EQ(poses.count(pose), 1u) << pose;
  for (const auto& [name, resource] : context.resources)
    if (name.find("-80X80") != std::string::npos) {
      // Equality works both ways: a sheet with a track the armour lacks fails just like one that
      // misses a track.
      EXPECT_EQ(TrackNames(resource), poses) << name;
    }
  for (const std::string& loot : {Keys::COIN, Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, Keys::MAGNUS_AMMO,
                                  Keys::FLINTLOCK_AMMO, Keys::RUBY, Keys::EMERALD}) {
    const SurfaceProperty& property = context.resources.at(loot).property;
    EXPECT_NE(property.type, 0) << loot;
    EXPECT_EQ(property.physics, 1) << loot;
  }
  const std::set<std::string> icons = TrackNames(context.resources.at(Keys::Hud::HUD_ELEMS));
  for (const char* icon :
       {"sword_2", "shield_3", "magnus", "lantern", "bottle_full", "bottle_empty", "wand", "magnet", "flintlock"})
    EXPECT_EQ(icons.count(icon), 1u) << icon;
}

// Captures of the running game find the player by the colour of its figure.
TEST_F(PlayerContentTest, OnlyArmourSheetsUseThePlayersColour) {
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const unsigned char marker[3] = {236, 40, 172};
  std::set<std::string> users;
  for (const auto& [name, resource] : context.resources) {
    const Pak::AtlasTexel& texel = atlas->atlasMap().at(resource.atlasKey);
    // The scan covers the resource's whole rectangle in the atlas, so frames that no track uses
    // count too.
    for (int y = texel.y; y < texel.y + texel.height; ++y)
      for (int x = texel.x; x < texel.x + texel.width; ++x) {
        // Four bytes a pixel, row by row: in an atlas 256 wide, pixel (3, 2) starts at byte (2 *
        // 256 + 3) * 4 = 2060. The cast makes the product size_t, out of reach of int overflow.
        const unsigned char* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
        // A transparent pixel may carry any colour without being seen, so only those with some
        // alpha count, and the match is exact.
        if (p[3] != 0 && p[0] == marker[0] && p[1] == marker[1] && p[2] == marker[2]) users.insert(name);
      }
  }
  // This fails for an armour without the colour as well as for another sheet that has it.
  EXPECT_EQ(users, std::set<std::string>(Keys::ARMORS.begin(), Keys::ARMORS.end()));
}

TEST_F(PlayerContentTest, ThePlayerScriptWalksJumpsAndLands) {
  OnAFloor floor(&context, profile.get());
  Player& player = floor.player;
  const auto frames = [&](int n) { floor.frames(n); };
  // Half a second lets the player drop from its starting height and come to rest before any key is
  // pressed.
  frames(30);
  EXPECT_EQ(player.fsmState(), "idle");
  EXPECT_EQ(player.getProperty()->type, 2);

  player.actionKeyPressed(InputAction::Right, false);
  frames(10);
  EXPECT_EQ(player.fsmState(), "walk");
  // The player started at x 0, so this proves it moved and did not merely change state.
  EXPECT_GT(player.position().x, 0.05f);
  player.actionKeyReleased(InputAction::Right, false);

  player.actionKeyPressed(InputAction::Jump, false);
  frames(5);
  EXPECT_EQ(player.fsmState(), "jump");
  std::set<std::string> seen;
  // The state is read after every single step, because a short state such as landing would be
  // missed by one look at the end of the two seconds.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    seen.insert(player.fsmState());
  }
  player.actionKeyReleased(InputAction::Jump, false);
  EXPECT_EQ(seen.count("fall"), 1u);
  EXPECT_EQ(seen.count("land"), 1u);
  EXPECT_FALSE(player.inAir());

  // The charm screens show indices 0 to 4 of every kind.
  for (CharmType kind : {CharmType::Combat, CharmType::Magic, CharmType::Movement})
    for (int index = 0; index < CHARMS_PER_KIND; ++index) {
      const Charm charm = player.charmMeta(kind, index);
      EXPECT_FALSE(charm.title.empty()) << static_cast<int>(kind) << " " << index;
      EXPECT_FALSE(charm.description.empty()) << static_cast<int>(kind) << " " << index;
    }
}

// The down-strike and the raised shield have frames of their own, and the script shows them.
TEST_F(PlayerContentTest, TheDownStrikeAndTheRaisedShieldShowTheirOwnPoses) {
  std::map<std::string, int> firstFrame;
  // Tracks are compared by starting frame: two poses that start on the same frame would look alike
  // on screen.
  for (const Track& track : context.resources.at(Keys::ARMORS[0]).trackCollection.tracks)
    firstFrame[track.name] = track.start;
  for (const char* pose : {"attack_down", "engage_blocking", "blocking", "engage_blocking_air", "blocking_air"})
    for (const char* other : {"idle", "walk", "jump", "fall", "attack"})
      EXPECT_NE(firstFrame.at(pose), firstFrame.at(other)) << pose << " is drawn as " << other;

  // The profile is unlocked before the player is built on it.
  profile->unlockSpecial();
  OnAFloor floor(&context, profile.get());
  Player& player = floor.player;
  const auto frames = [&](int n) { floor.frames(n); };
  const auto track = [&] { return player.surface()->animation->currentTrack(); };
  // The key is down for exactly one step, and the checks after a tap see the player as that step
  // left it.
  const auto tap = [&](InputAction action) {
    player.actionKeyPressed(action, false);
    frames(1);
    player.actionKeyReleased(action, false);
  };
  frames(30);

  tap(InputAction::Fight);
  EXPECT_EQ(track(), "attack") << "on the ground the strike goes forward";
  frames(30);
  EXPECT_EQ(track(), "idle");

  player.actionKeyPressed(InputAction::Jump, false);
  frames(10);
  // Down must already be held when the strike begins, since the stance is checked right after the
  // tap's single step.
  player.actionKeyPressed(InputAction::Down, false);
  tap(InputAction::Fight);
  EXPECT_TRUE(player.inAir());
  EXPECT_EQ(player.getSword()->stance(), Equippable::DOWNWARD_STRIKE);
  EXPECT_EQ(track(), "attack_down");
  player.actionKeyReleased(InputAction::Down, false);
  player.actionKeyReleased(InputAction::Jump, false);
  frames(120);
  // The blocking tracks differ between ground and air, so the rest makes sense only once the
  // player has landed.
  ASSERT_FALSE(player.inAir());

  player.actionKeyPressed(InputAction::Block, false);
  // One step shows the raising of the shield; the thirty after it let that track run out into the
  // held pose.
  frames(1);
  EXPECT_EQ(track(), "engage_blocking");
  frames(30);
  EXPECT_EQ(track(), "blocking");
  player.actionKeyReleased(InputAction::Block, false);
  frames(2);
  EXPECT_EQ(track(), "idle") << "the lowered shield gives the pose back";
}

// Using an item holds it out and leaves the sword at rest, in every track that item use sets
// on the player: the gauntlet's and the lantern's, and those the item scripts set.
TEST_F(PlayerContentTest, UsingAnItemHoldsItOutWithTheSwordAtRest) {
  std::set<std::string> uses = {"gauntlet_shoot", "gauntlet_shoot_air",    "gauntlet_shoot_ladder",
                                "lantern_use",    "lantern_use_air",       "lantern_use_ladder"};
  std::set<std::string> heldOut = {"gauntlet_shoot", "lantern_use"};
  // The raw string needs its own delimiter because the pattern contains a parenthesis followed by
  // a quote, which would end a plain one. Group 1 is the track name, and only double-quoted
  // literals match.
  const std::regex setTrack(R"re(player:setTrack\("([^"]+)"\))re");
  int scripts = 0;
  for (const auto& entry : boost::filesystem::directory_iterator("scripts/equippable")) {
    std::ifstream in(entry.path().string());
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string, so it must be a named object that outlives the
    // loop.
    const std::string source = text.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), setTrack); m != std::sregex_iterator(); ++m) {
      uses.insert((*m)[1]);
      heldOut.insert((*m)[1]);
      // Matches are counted, not files: a script that sets two tracks adds two.
      ++scripts;
    }
  }
  ASSERT_GE(scripts, 3) << "each item script shows its use";

  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const auto frame = [&](const std::string& sheet, const std::string& track) {
    return FramePixels(*atlas, pixels, context.resources.at(sheet), track);
  };
  for (const std::string& sword : Keys::SWORDS) {
    // If idle and attack looked the same, the resting checks below would prove nothing. The pixel
    // vectors are compared inside a plain truth check, so that a failure does not print them byte
    // by byte.
    ASSERT_TRUE(frame(sword, "idle") != frame(sword, "attack")) << sword;
    for (const std::string& track : uses) {
      ASSERT_FALSE(frame(sword, track).empty()) << sword << " has no track " << track;
      EXPECT_TRUE(frame(sword, "idle") == frame(sword, track)) << sword << " " << track << " does not rest the sword";
    }
  }
  for (const std::string& item : {Keys::GAUNTLET, Keys::LANTERN, Keys::SKELETON_WAND, Keys::MAGNET, Keys::FLINTLOCK})
    for (const std::string& track : heldOut)
      EXPECT_TRUE(frame(item, "idle") != frame(item, track)) << item << " " << track << " does not hold it out";
}

} // namespace
} // namespace Velkor
