#pragma once

#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "core/resource.h"
#include "support/playerharness.h"
#include "ui/playeradapter.h"
#include "ui/uifixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Pak {
class Atlas;
}

namespace Velkor::Tests {

// Pictures the tests hand to the item banner and the dialogue.
inline const std::string CHEST = "RESOURCES\\TEST\\CHEST";      // tracks "default", "static", "open"
inline const std::string GEM = "RESOURCES\\TEST\\GEM";          // track "default" only
inline const std::string KEEPER = "RESOURCES\\TEST\\KEEPER";    // one 64 x 64 layer
inline const std::string LANTERN = "RESOURCES\\TEST\\LANTERN";  // another, animated

// A picture of the screens: its size, and its frames and tracks when it is a
// sheet.
struct Picture {
  std::string name;
  int width, height;
  std::vector<Track> tracks;
  int frameWidth, frameHeight;
};

// The HUD icon sheet with its tracks, the cursor, the sign, letter and note
// boards, the player's and the tests' portrait layers, the window border and
// the test icons above.
const std::vector<Picture>& ScreenPictures();
// Adds them to the index, their atlas rectangles pointing into atlas (never
// drawn).
void AddScreenPictures(Pak::Atlas& atlas, ResourceIndex& index);

// The player of the shared harness with what the screens need: their pictures,
// the gamepad glyphs, English texts of the screens' keys and a renderer that
// records the screens' draws into `screen` (grid positions, tracks, colours).
class ScreenHarness : public PlayerHarness {
public:
  ScreenHarness();
  ~ScreenHarness();

  // The player made last as the screens see it; null before the first.
  UI::PlayerAdapter* uiPlayer();

  RecordingTarget screen;
  SurfaceRenderer renderer{&screen};
  std::unique_ptr<I18n> english;

private:
  std::unique_ptr<UI::PlayerAdapter> uiPlayer_;
  Player* adapted_ = nullptr;
};

}  // namespace Velkor::Tests
