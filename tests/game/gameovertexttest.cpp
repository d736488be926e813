// The death screen and the credits after it keep every text and button glyph on the
// screen, with either glyph set, frame after frame.
#include "frontend/creditsarea.h"
#include "frontend/screentextfixture.h"
#include "game/gameoverstage.h"
#include "profile/creditsstats.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "worlddata/mapreader.h"

namespace Velkor::Tests {
namespace {

TEST_F(ScreenTextTest, TheDeathScreenAndTheCredits) {
  makeSlot(0, "AB");
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  profile.increaseGold(123456);
  profile.setNumber("ouro_level", 3, true);
  for (const char* device : DEVICES) {
    SCOPED_TRACE(device);
    use(device);
    GameOverStage death(&context, &profile);
    for (int frame = 0; frame < 70; ++frame) {
      death.advance(STEP);
      death.render();
      for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << "death screen: " << line;
      bounds.clear();
    }
  }
  CreditsArea credits(&context, false, CreditsStats(nullptr));
  for (int frame = 0; frame < 600; ++frame) {
    frames(credits, 1);
    for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << "credits: " << line;
    bounds.clear();
  }
}

} // namespace
} // namespace Velkor::Tests
