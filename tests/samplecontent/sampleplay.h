#pragma once

#include "gameplay/player/player.h"
#include "render/camera.h"
#include "render/surface.h"
#include "physics/phys.h"
#include "ui/samplestagefixture.h"
#include "world/playablearea.h"

#include <gtest/gtest.h>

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
