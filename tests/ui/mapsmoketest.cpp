// The map screens drawn from the sample content through the real renderer under Xvfb.
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "support/glfixture.h"
#include "ui/map/bigmapelement.h"
#include "ui/map/mapdiscoveryelement.h"
#include "ui/map/minimap.h"
#include "ui/mapfixture.h"
#include "resources/screenkeys.h"

#include <boost/filesystem.hpp>
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

const Rgb SPIRE_LIT{248, 216, 120};
const Rgb TOWN{172, 124, 0};
const Rgb SEEN{100, 100, 100};

class MapSmokeTest : public Tests::SampleGlTest {
protected:
  void SetUp() override {
    Tests::SampleGlTest::SetUp();
    boost::filesystem::remove(ProfileApi::PathToProfile(ProfileNumber::One));
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    profile->visitMapRoom("duskspire/c01.level", "");
    profile->visitMapRoom("town-1/square.level", "");
    profile->showMapRoom("shade/s01.level");
    player.profile = profile.get();
    player.room = "duskspire/c01.level";
    player.screen = Point{0.04f, -0.0667f};
  }
  void TearDown() override {
    profile.reset();
    Tests::SampleGlTest::TearDown();
  }

  // Draws one frame and leaves the off-screen image bound for reading.
  void drawFrame(const std::function<void()>& draw) {
    renderer->begin();
    draw();
    renderer->end();
    renderer->bindOffscreenImageForReading();
  }
  // How many pixels of the grid rectangle show the colour.
  static int count(const Rgb& colour, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (const Rgb& p : Pixels(x0, y0, x1, y1)) n += Near(colour, p);
    return n;
  }
  static int area(float x0, float y0, float x1, float y1) { return static_cast<int>(Pixels(x0, y0, x1, y1).size()); }

  std::unique_ptr<Profile> profile;
  Tests::FakeMapPlayer player;
};

TEST_F(MapSmokeTest, TheBigMapShowsRoomsInTheirColoursWhereTheyLie) {
  BigMapElement page(&context, &player);
  page.show();
  drawFrame([&page] { page.update(0.1); });
  // c01 (80 x 24 map units at the origin, the player in its middle) from grid x -2.5 to
  // 2.5, y -0.75 to 0.75, lit; the town's room left of it; the shade's above, only seen.
  EXPECT_EQ(area(1.2f, -0.6f, 2.3f, 0.6f), count(SPIRE_LIT, 1.2f, -0.6f, 2.3f, 0.6f));
  EXPECT_EQ(area(-4.9f, -0.6f, -4.3f, 0.6f), count(TOWN, -4.9f, -0.6f, -4.3f, 0.6f));
  EXPECT_EQ(area(-2.3f, 1.0f, -0.3f, 2.1f), count(SEEN, -2.3f, 1.0f, -0.3f, 2.1f));
  EXPECT_EQ(0, count(SPIRE_LIT, 2.7f, -0.6f, 3.5f, 0.6f)) << "the room ends where it should";
  EXPECT_GT(count({244, 236, 214}, -0.45f, -0.45f, 0.45f, 0.45f), 0) << "the crosshair";

  page.actionKeyPressed(GuiAction::Generic4);
  drawFrame([&page] { page.update(0.1); });
  EXPECT_EQ(0, count(SPIRE_LIT, 1.2f, -0.6f, 2.3f, 0.6f)) << "under the legend";
  EXPECT_GT(count({230, 96, 40}, -5.9f, 4.3f, -5.1f, 5.1f), 0) << "the legend's checkpoint";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

// The legend's rows as a player reads them: each icon of the sample pack level with its
// caption and clear of the icons above and below it, wherever the rows place it.
TEST_F(MapSmokeTest, EachLegendIconStandsLevelWithItsCaptionClearOfItsNeighbours) {
  BigMapElement page(&context, &player);
  page.show();
  page.actionKeyPressed(GuiAction::Generic4);
  drawFrame([&page] { page.update(0.1); });
  constexpr int CELL = 80;  // read-back pixels a grid cell, both ways
  const int width = 25 * CELL, height = 15 * CELL;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  // The pixel rows, from the top of the window's inside down, where a column band of it shows
  // ink. A grid position is a cell's centre: the window's inside runs from x -6.5 to 7.5 and
  // from y 5.625 down to -5.625, inside the frame's lines; icons stand left of x -4.25,
  // captions right of it.
  const int inside = static_cast<int>((7.5f + 5.625f) * CELL), below = static_cast<int>((7.5f - 5.625f) * CELL);
  const auto inked = [&](float x0, float x1, const std::function<bool(const unsigned char*)>& ink) {
    std::vector<int> rows;
    for (int y = inside - 1; y >= below; --y)
      for (int x = static_cast<int>((x0 + 12.5f) * CELL); x < static_cast<int>((x1 + 12.5f) * CELL); ++x)
        if (ink(&rgb[(static_cast<size_t>(y) * width + x) * 3])) {
          rows.push_back(y);
          break;
        }
    return rows;
  };
  const std::vector<int> captionRows =
      inked(-4.25f, 7.5f, [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
  const std::vector<int> iconRows =
      inked(-6.5f, -4.25f, [](const unsigned char* p) { return std::max({p[0], p[1], p[2]}) > 12; });

  // Captions are whole lines apart; an icon's parts lie closer than two of its pixels.
  const auto runs = [](const std::vector<int>& rows, int gap) {
    std::vector<std::pair<int, int>> found;  // top and bottom pixel row
    for (int y : rows) {
      if (found.empty() || found.back().second - y > gap) found.emplace_back(y, y);
      found.back().second = y;
    }
    return found;
  };
  const std::vector<std::pair<int, int>> captions = runs(captionRows, CELL / 4);
  const std::vector<std::pair<int, int>> icons = runs(iconRows, CELL / 8);
  ASSERT_EQ(11u, captions.size());
  ASSERT_EQ(captions.size(), icons.size()) << "an icon touches the next, or a row has none";
  EXPECT_GE(inside - icons.front().first, CELL / 16) << "the first icon touches the frame";
  EXPECT_GE(icons.back().second - below, CELL / 16) << "the last icon touches the frame";
  for (size_t r = 0; r < captions.size(); ++r) {
    const auto [captionTop, captionBottom] = captions[r];
    const auto [iconTop, iconBottom] = icons[r];
    EXPECT_TRUE(iconTop >= captionBottom && iconBottom <= captionTop) << "the icon of row " << r << " misses its caption";
    EXPECT_LE(std::abs(iconTop - captionTop), CELL / 4)
        << "the icon of row " << r << " stands " << static_cast<float>(iconTop - captionTop) / CELL
        << " cells above its caption";
  }
}

// The whole off-screen image as bytes, drawn by one frame.
std::vector<unsigned char> Image(const std::function<void()>& draw, SurfaceRenderer* renderer) {
  renderer->begin();
  draw();
  renderer->end();
  renderer->bindOffscreenImageForReading();
  std::vector<unsigned char> image(static_cast<size_t>(2000) * 1200 * 4);
  glReadPixels(0, 0, 2000, 1200, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return image;
}

TEST_F(MapSmokeTest, AnUnchangedPageRedrawnFromItsQuadsLooksAsDrawnAfresh) {
  // Two pages on the same record: one hands the renderer its kept quads while nothing
  // changes, the other draws every room every frame. Frames of uneven length let the
  // player's room blink; a zoom, a layer switch, the icons and a mark change what is kept, and
  // the player's move to the town shows whether that room's blink kept its pace.
  BigMapElement kept(&context, &player);
  BigMapElement fresh(&context, &player);
  kept.show();
  fresh.show();
  const std::vector<GuiAction> steps = {GuiAction::Up,       GuiAction::Up, GuiAction::L1, GuiAction::Up,
                                        GuiAction::Ok,       GuiAction::Up, GuiAction::Up, GuiAction::Generic1,
                                        GuiAction::Up,       GuiAction::Up, GuiAction::Up, GuiAction::Generic3,
                                        GuiAction::Ok,       GuiAction::Up, GuiAction::Generic1, GuiAction::Down,
                                        GuiAction::Up,       GuiAction::Up, GuiAction::Up, GuiAction::Up};
  int frame = 0;
  for (const GuiAction step : steps) {
    // Up stands for no key (the arrows would pan), Down for the player's move.
    if (step == GuiAction::Down) {
      player.room = "town-1/square.level";
    } else if (step != GuiAction::Up) {
      kept.actionKeyPressed(step);
      fresh.actionKeyPressed(step);
    }
    const double dt = 0.11 + 0.04 * (frame % 3);
    const std::vector<unsigned char> a = Image([&kept, dt] { kept.update(dt); }, renderer.get());
    const std::vector<unsigned char> b = Image(
        [&fresh, dt] {
          fresh.show();  // draws every room afresh
          fresh.update(dt);
        },
        renderer.get());
    ASSERT_TRUE(a == b) << "frame " << frame;
    ++frame;
  }
}

TEST_F(MapSmokeTest, TheOpenPageShowsTheRecordAsItWasWhenOpened) {
  // The game stands still under the page; a change made anyway shows once it reopens,
  // which proves the frames between were drawn from the kept quads.
  BigMapElement page(&context, &player);
  page.show();
  // The view holds still for two frames before its quads are kept.
  drawFrame([&page] { page.update(0.1); });
  drawFrame([&page] { page.update(0.1); });
  const int seen = count(SEEN, -2.3f, 1.0f, -0.3f, 2.1f);
  EXPECT_EQ(area(-2.3f, 1.0f, -0.3f, 2.1f), seen);
  profile->visitMapRoom("shade/s01.level", "");
  drawFrame([&page] { page.update(0.1); });
  EXPECT_EQ(seen, count(SEEN, -2.3f, 1.0f, -0.3f, 2.1f));
  page.show();
  drawFrame([&page] { page.update(0.1); });
  EXPECT_EQ(0, count(SEEN, -2.3f, 1.0f, -0.3f, 2.1f));
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MapSmokeTest, TheMinimapKeepsItsRoomsInsideItsFrame) {
  MiniMap miniMap(&context, &player);
  drawFrame([&miniMap] { miniMap.update(0.1, false); });
  // c01 at half size from x 9.25 to 11.75 and y 4.125 to 4.875, beside the marker.
  EXPECT_EQ(area(11.2f, 4.3f, 11.7f, 4.7f), count(SPIRE_LIT, 11.2f, 4.3f, 11.7f, 4.7f));
  // The town's room would reach x 8: it is cut at the frame.
  EXPECT_EQ(0, count(TOWN, 8.0f, 4.2f, 8.45f, 4.8f));
  EXPECT_GT(count(TOWN, 9.05f, 4.2f, 9.2f, 4.8f), 0);

  const std::vector<Rgb> edge = Tests::FrameColours(BORDER_MINIMAP, 1);
  bool framed = false;
  for (const Rgb& p : Pixels(9.8f, 5.7f, 10.2f, 6.45f)) {
    bool known = false;
    for (const Rgb& colour : edge) known = known || Near(colour, p);
    ASSERT_TRUE(known) << p[0] << "," << p[1] << "," << p[2];
    framed = framed || !Near({0, 0, 0}, p);
  }
  EXPECT_TRUE(framed) << "the frame's top edge";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

TEST_F(MapSmokeTest, TheDiscoveryPageListsTheAreasInItsWindow) {
  MapDiscoveryElement page(&context, profile.get());
  drawFrame([&page] { page.update(0.1); });
  // The spire's row first: its name and 50 % in white.
  int lit = 0;
  for (const Rgb& p : Pixels(-7.0f, 2.7f, 8.0f, 3.3f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
  EXPECT_GT(lit, 0);
  const std::vector<Rgb> edge = Tests::FrameColours(BORDER, 1);
  int framed = 0;
  for (const Rgb& p : Pixels(-4.4f, 5.7f, -3.6f, 6.45f))
    for (const Rgb& colour : edge) framed += Near(colour, p) && !Near({0, 0, 0}, p);
  EXPECT_GT(framed, 0) << "the window's top edge";
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
