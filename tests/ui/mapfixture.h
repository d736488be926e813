#pragma once

#include "profile/profile.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "ui/map/mapplayer.h"
#include "ui/uifixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// The player as the map reads it: set freely by the test.
struct FakeMapPlayer : UI::MapPlayer {
  Profile* getProfile() const override { return profile; }
  std::string currentlyIn() const override { return room; }
  float levelTraversalInX() const override { return tx; }
  float levelTraversalInY() const override { return ty; }
  Point screenCoords() const override { return screen; }

  Profile* profile = nullptr;
  std::string room;
  float tx = 0.5f;
  float ty = 0.5f;
  Point screen;
};

// The test map, in map units (16 to a cell at zoom 1). World 0:
//   alpha/a1   (0, 0) 64 x 32, layer 0: icons checkpoint, item (taken with the flag
//              "chest-a1"), portal icon; portals "east" 1 x 1 at (64, 16) and "west"
//              1 x 2 at (0, 32); doors "door-a" at (32, 0) and a hidden one.
//   alpha/a2   (64, 0) 64 x 32, layer 0.     alpha/up   (0, 0) 64 x 32, layer 1.
//   alpha/_hidden/h (-64, 0) 64 x 32.        beta/b1    (0, -32) 64 x 32.
//   lost/l1    (128, 0) 32 x 32, area disconnected.
//   faraway/f1 (0, 64) 32 x 32, its area said to lie in world 5.
// World 1: gamma/g1 (0, 0) 64 x 32.
// Colours: alpha (0, 136, 136) lit (248, 216, 120), portals (15, 151, 151); beta
// (0, 88, 0) lit (216, 0, 204); gamma (168, 16, 0); all on palette tiles.
namespace MapData {
inline const std::string A1 = "alpha/a1.level";
inline const std::string A2 = "alpha/a2.level";
inline const std::string UP = "alpha/up.level";
inline const std::string HIDDEN = "alpha/_hidden/h.level";
inline const std::string B1 = "beta/b1.level";
inline const std::string LOST = "lost/l1.level";
inline const std::string FARAWAY = "faraway/f1.level";
inline const std::string G1 = "gamma/g1.level";
extern const char* const MAP_JSON;
extern const char* const CONFIG_JSON;
} // namespace MapData

// The palette tile names of the fixture's colours.
namespace Tiles {
extern const std::string ALPHA, ALPHA_LIT, ALPHA_PORTAL, BETA, BETA_LIT, GAMMA, GREY;
}

// The widget pack with every map picture, fonts that know every glyph, so that drawn
// texts can be read back, and the map screens' texts in English.
TestPack MapPack();

// A context on the map pack, with the fixture map and area configuration in a fresh
// working folder, a fresh profile of slot one reading them and the player in alpha/a1.
class MapTest : public ::testing::Test, public UiContext {
protected:
  MapTest();
  ~MapTest() override;

  // The text the glyphs drawn on row y (within half a cell) spell, left to right, between
  // the two x values.
  std::string textAt(float y, float fromX = -100.0f, float toX = 100.0f) const;
  // The draws of the resource at depth z.
  std::vector<Draw> at(const std::string& resource, float z) const;

  TempDir data;
  ScopedCwd cwd{data.path()};
  std::unique_ptr<I18n> texts;
  std::unique_ptr<Profile> profile;
  FakeMapPlayer player;
};

} // namespace Velkor::Tests
