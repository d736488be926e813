// The charms page, the augmentations page and the charm shrine drawn by the real renderer
// from the sample pack, over the sample player script; read back, the frames, icons and
// texts lie where they belong.
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "resources/lang.h"
#include "support/glfixture.h"
#include "support/readback.h"
#include "ui/hud/augmentationspage.h"
#include "ui/hud/charmguielement.h"
#include "ui/hud/charmspage.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace Velkor::UI {
namespace {

using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

const Rgb MAGIC{88, 248, 152};
const Rgb COMBAT{228, 0, 88};
const Rgb BLANK{96, 96, 104};
const Rgb GOLD{236, 196, 80};
// The quest log's bullet and tick, which the augmentations page shares.
const Rgb BULLET{236, 200, 96};
const Rgb TICK{96, 220, 120};

TEST(CharmTextsTest, BothPacksHoldTheCharmAndAugmentationTextsWithTheirPlaceholders) {
  // The languages are read relative to the working directory, so it is switched to the sample
  // content first.
  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  ASSERT_EQ(2u, languages.size());
  // A null placeholder means that only the key has to exist. The other texts carry a marker for a
  // number, and a translation without the marker would have no place to show it.
  const struct {
    const char* key;
    const char* placeholder;
  } texts[] = {
      {"charm.type.magic", nullptr},
      {"charm.type.movement", nullptr},
      {"charm.type.combat", nullptr},
      {"charm.type.no_magic_charm_equipped", nullptr},
      {"charm.type.no_movement_charm_equipped", nullptr},
      {"charm.type.no_combat_charm_equipped", nullptr},
      {"charm.locked-1", nullptr},
      {"charm.unequipped", nullptr},
      {"charm.equipped_title-1", nullptr},
      {"charm.equipped_charms_header-1", nullptr},
      {"augmentations.carousel.armor_augmentations", nullptr},
      {"augmentations.carousel.stacked_augmentations", nullptr},
      {"augmentations.carousel.binary_augmentations", nullptr},
      {"augmentations.carousel.extra_heart", "%hearts%"},
      {"augmentations.carousel.reduce_damage", "%percent%"},
      {"augmentations.carousel.resist_freeze", "%percent%"},
      {"augmentations.carousel.reduce_cooldown", "%seconds%"},
      {"augmentations.carousel.loot_magnet", nullptr},
      {"augmentations.carousel.knockback_time", nullptr},
  };
  for (const auto& [code, keys] : languages)
    for (const auto& text : texts) {
      SCOPED_TRACE(code + " " + text.key);
      // keys.at would throw for a missing key, so the test ends here, with the language and key in
      // its trace.
      ASSERT_EQ(1u, keys.count(text.key));
      if (text.placeholder != nullptr) {
        EXPECT_NE(std::string::npos, keys.at(text.key).find(text.placeholder));
      }
    }
}

// The tests draw one frame and then count matching pixels in rectangles given in grid units. The
// counts are only compared with zero, so a check asks whether a colour is present there, not how
// much of it.
class CharmSmokeTest : public Tests::SamplePlayerGlTest {
protected:
  // Pixels of that colour inside the grid rectangle.
  static int count(const Rgb& colour, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (const Rgb& p : Pixels(x0, y0, x1, y1)) n += Near(p, colour);
    return n;
  }
  // Bright pixels, as glyphs in white or a charm's colour draw them.
  static int lit(float x0, float y0, float x1, float y1) {
    // The three channels add up to at most 765. White passes easily, but so does MAGIC with 88 +
    // 248 + 152 = 488, so a rectangle meant for text must leave out a magic icon; BLANK with 296
    // and COMBAT with 316 stay below.
    int n = 0;
    for (const Rgb& p : Pixels(x0, y0, x1, y1)) n += p[0] + p[1] + p[2] > 450;
    return n;
  }
  // The window border's edge colour somewhere in the rectangle.
  static bool border(float x0, float y0, float x1, float y1) {
    const std::vector<Rgb> colours = Tests::FrameColours(BORDER, 1);
    // A near-black pixel is passed over even if the border itself holds black, since a black
    // background would match it too.
    for (const Rgb& p : Pixels(x0, y0, x1, y1))
      for (const Rgb& c : colours)
        if (Near(c, p) && !Near(p, {0, 0, 0})) return true;
    return false;
  }
};

TEST_F(CharmSmokeTest, TheCharmsPageShowsTheWornCharmAndBlankRows) {
  profile->unlockCharm(CharmType::Magic, 1);
  profile->equipCharm(CharmType::Magic, 1);
  UI::PlayerAdapter seen(makePlayer());
  CharmInventoryPane page(&context, &seen);
  frame([&] { page.update(0.0); });
  EXPECT_TRUE(border(-10.5f, -2.0f, -9.5f, 2.0f)) << "the page's left edge";
  EXPECT_TRUE(border(9.6f, -2.0f, 10.4f, 2.0f)) << "its right edge, the 21st cell";
  EXPECT_FALSE(border(10.6f, -2.0f, 11.5f, 2.0f)) << "and no further";
  // The icon rectangles reach 0.8 cells either side of the centre: -7 gives -7.8 to -6.2 and 2.5
  // gives 1.7 to 3.3. The rows are 3 cells apart, so the next centres are -0.5 and -3.5.
  EXPECT_GT(count(MAGIC, -7.8f, 1.7f, -6.2f, 3.3f), 0) << "the magic icon, centred on its row at (-7, 2.5)";
  EXPECT_GT(count(BLANK, -7.8f, -1.3f, -6.2f, 0.3f), 0) << "no movement charm";
  EXPECT_GT(count(BLANK, -7.8f, -4.3f, -6.2f, -2.7f), 0) << "no combat charm";
  // Starts right of the icon, whose green would count as bright.
  EXPECT_GT(lit(-5.3f, 2.5f, 2.0f, 3.1f), 0) << "its title at (-5.5, 2.8)";
  EXPECT_GT(lit(-5.3f, 1.0f, 8.0f, 2.2f), 0) << "its description from (-5.5, 2)";
  EXPECT_GT(lit(-4.0f, 4.2f, 4.0f, 4.8f), 0) << "the heading centred on x 0";
  EXPECT_EQ(0, lit(-9.5f, 1.7f, -8.2f, 3.3f)) << "nothing left of the icons";
  // Binds the default framebuffer again, so that later drawing does not go on into the one just
  // read.
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(CharmSmokeTest, TheAugmentationsPageShowsArmourLinesAndBoxes) {
  profile->armor(1, nullptr);
  profile->setNumber("heart_extra", 2, false);
  profile->setBoolean("loot_magnet", true, false);
  AugmentationElement page(&context, makePlayer()->getProfile());
  frame([&] { page.update(0.0); });
  EXPECT_TRUE(border(-10.5f, -2.0f, -9.5f, 2.0f));
  // The icon covers 2 cells each way, -7.5 to -5.5 across and 5.5 down to 3.5; the rectangle
  // leaves out 0.2 at each side.
  EXPECT_GT(count({40, 180, 90}, -7.3f, 3.7f, -5.7f, 5.3f), 0) << "the second armour's icon, top-left at (-7.5, 5.5)";
  EXPECT_GT(count(BULLET, -4.8f, 2.2f, -4.2f, 2.8f), 0) << "the first line's bullet";
  // The two boxes lie one cell apart, centred on y -3 and -4. Of the two, the test set just the
  // magnet in the profile, so just the upper box may show the tick.
  EXPECT_GT(count(TICK, -4.8f, -3.3f, -4.2f, -2.7f), 0) << "the magnet's box checked";
  EXPECT_EQ(0, count(TICK, -4.8f, -4.3f, -4.2f, -3.7f)) << "the knockback's box empty";
  EXPECT_GT(lit(-3.3f, 1.9f, 6.0f, 2.4f), 0) << "the first line's text";
  EXPECT_GT(lit(-4.2f, 4.2f, 2.0f, 4.8f), 0) << "the armour heading at (-4.25, 4.5)";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(CharmSmokeTest, TheShrineShowsItsGridSideWindowAndTexts) {
  profile->unlockCharm(CharmType::Magic, 0);
  profile->unlockCharm(CharmType::Combat, 0);
  profile->equipCharm(CharmType::Combat, 0);
  UI::PlayerAdapter seen(makePlayer());
  CharmGuiElement shrine(&context, &seen);
  frame([&] { shrine.update(0.0); });
  EXPECT_TRUE(border(-4.5f, -2.0f, -3.5f, 2.0f)) << "the main window's left edge";
  EXPECT_TRUE(border(-11.5f, -2.0f, -10.5f, 2.0f)) << "the side window's left edge";
  EXPECT_GT(count(MAGIC, -2.3f, 0.05f, -0.7f, 1.65f), 0) << "magic 0 centred on (-1.5, 0.85)";
  EXPECT_GT(count(BLANK, 2.7f, 0.05f, 4.3f, 1.65f), 0) << "magic 1 is locked";
  EXPECT_GT(count(COMBAT, -2.3f, -4.95f, -0.7f, -3.35f), 0) << "combat 0";
  // The worn frame runs outside the icon, so this rectangle reaches 1.1 cells from the centre
  // instead of 0.8: -1.5 gives -2.6 to -0.4.
  EXPECT_GT(count(GOLD, -2.6f, -5.25f, -0.4f, -3.05f), 0) << "the worn frame around combat 0";
  EXPECT_EQ(0, count(GOLD, -2.6f, -0.25f, -0.4f, 1.95f)) << "none around magic 0";
  // Counts pixels in each non-black colour of the selector's frame. A pixel near two of these
  // colours counts twice, which does not matter because the results are only compared with zero.
  const auto selector = [](float x0, float y0, float x1, float y1) {
    int n = 0;
    for (const Rgb& c : Tests::FrameColours(Keys::Hud::HUD_SELECTOR, 0))
      if (!Near(c, {0, 0, 0})) n += count(c, x0, y0, x1, y1);
    return n;
  };
  // A strip 0.2 cells wide that ends at -2.3, where the icon's rectangle above begins.
  EXPECT_GT(selector(-2.5f, 0.0f, -2.3f, 1.7f), 0) << "the cursor's frame on magic 0's left edge";
  EXPECT_EQ(0, selector(-3.1f, 0.0f, -2.6f, 1.7f)) << "and not beside it";
  EXPECT_GT(count(COMBAT, -9.3f, -4.95f, -7.7f, -3.35f), 0) << "the side window's combat icon";
  // Magic 0 is unlocked but not equipped, so the side window, which shows what is worn, keeps the
  // blank.
  EXPECT_GT(count(BLANK, -9.3f, 0.05f, -7.7f, 1.65f), 0) << "nothing magic worn";
  EXPECT_GT(lit(-1.0f, 4.5f, 9.0f, 5.0f), 0) << "the name under the cursor at y 4.75";
  EXPECT_GT(lit(0.0f, 1.5f, 8.0f, 2.0f), 0) << "the magic caption at y 1.75";
  EXPECT_GT(lit(-10.5f, 4.5f, -5.5f, 5.0f), 0) << "the side window's heading";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
