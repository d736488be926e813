#pragma once

#include "core/vec.h"
#include "gameplay/player/player.h"
#include "render/camera.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "physics/phys.h"
#include "ui/samplestagefixture.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace Velkor::Tests {

// The sample rooms played as a player meets them: the real stage, player script, physics
// and Lua on the generated content, headless, driven by the player's keys with fixed steps.
class SamplePlayTest : public SampleStageTest {
public:
  static constexpr double FRAME = 1.0 / 60.0;
  static constexpr int SECOND = 60;

  // A rectangle of the screen in screen units from its centre (the screen is 2 x 2).
  struct ScreenArea {
    float left, bottom, right, top;
    bool contains(float x, float y) const { return x > left && x < right && y > bottom && y < top; }
  };

  // The minimap's window, which hides what lies under it: 4 x 4 cells of the HUD's grid from
  // cell (9, 6), a cell's top-left corner at grid point (x - 1, y + 1) as the HUD places
  // cells. The window keeps these to itself (a test holds them to its drawing); read back,
  // its frame runs from x 0.68 to the screen's right edge and from y 0.333 to 0.867.
  static ScreenArea Minimap() {
    constexpr float COLUMN = 9.0f, ROW = 6.0f, CELLS = 4.0f;
    const GridCoordSystem::NdcElement corner = GridCoordSystem::TranslateGridToNdc({COLUMN - 1.0f, ROW + 1.0f});
    const GridCoordSystem::NdcElement& cell = GridCoordSystem::Unit;
    return {corner.x, corner.y - CELLS * cell.h, corner.x + CELLS * cell.w, corner.y};
  }

protected:
  static std::string Describe(const BoundingBox& box) {
    std::ostringstream text;
    text << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
    return text.str();
  }

  GameStage& start(const std::string& level) {
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, level, nullptr);
    return *stage;
  }

  // One step; `screen` then holds what this frame drew.
  void frame() {
    screen.clear();
    stage->advance(FRAME);
    stage->render();
  }

  // Frames until the condition holds, at most limit; whether it came to hold.
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i) frame();
    return condition();
  }

  ViewPort view() const {
    ViewPort view;
    stage->camera().getViewPort(&view);
    return view;
  }

  // Whether the whole of the player's box lies on the screen the camera shows: 2 x 2
  // screen units around its centre.
  bool playerInView() const {
    const ViewPort shown = view();
    const BoundingBox box = stage->player()->getBoundingBox();
    constexpr float SLACK = 0.001f;
    return box.x >= shown.x - 1.0f - SLACK && box.x + box.width <= shown.x + 1.0f + SLACK &&
           box.y <= shown.y + 1.0f + SLACK && box.y - box.height >= shown.y - 1.0f - SLACK;
  }

  // Whether a player sees this point of the room: on the screen the camera shows and not
  // under the minimap.
  bool onScreen(const Point& p) const {
    const ViewPort shown = view();
    const float x = p.x - shown.x, y = p.y - shown.y;
    return std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f && !Minimap().contains(x, y);
  }

  // Whether the whole box is on that screen and none of it under the minimap.
  bool wholeOnScreen(const BoundingBox& box) const {
    const ViewPort shown = view();
    const float left = box.x - shown.x, top = box.y - shown.y;
    const float right = left + box.width, bottom = top - box.height;
    const ScreenArea map = Minimap();
    const bool underMap = right > map.left && left < map.right && top > map.bottom && bottom < map.top;
    return left >= -1.0f && right <= 1.0f && top <= 1.0f && bottom >= -1.0f && !underMap;
  }

  std::string where() const {
    const ViewPort shown = view();
    std::ostringstream text;
    text << "player " << Describe(stage->player()->getBoundingBox()) << ", camera centre (" << shown.x << ", "
         << shown.y << ")";
    return text.str();
  }

  // Through the doorway with this id of the current room, by up, to the room behind, until
  // the transition into it is over.
  void goThroughDoor(const std::string& id, const std::string& level) {
    const Surface* door = stage->room()->genericPortalById(id);
    stage->player()->setPosition(Vector2(door->body->bb.x, door->body->bb.y));
    ASSERT_TRUE(until([&] { return !stage->player()->inAir(); }, 2 * SECOND));
    stage->actionKeyPressed(InputAction::Up);
    frame();
    stage->actionKeyReleased(InputAction::Up);
    ASSERT_TRUE(until([&] { return stage->room()->file() == level && stage->transition() == nullptr; }, 5 * SECOND))
        << "through " << id;
  }
};

} // namespace Velkor::Tests
