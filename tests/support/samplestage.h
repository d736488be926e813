#pragma once

#include "core/events.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "support/fakes.h"
#include "support/sampleslot.h"
#include "world/areafactory.h"
#include "world/gamestage.h"
#include "world/playablearea.h"
#include "world/stagescreens.h"

#include <memory>
#include <string>

namespace Velkor::Tests {

// No HUD, maps, menu or cutscene screens: the stage runs without them.
class NoScreens : public StageScreens {
public:
  std::unique_ptr<HudScreen> hud(GameContext*, Player*) override { return nullptr; }
  std::unique_ptr<MiniMapScreen> miniMap(GameContext*, Player*) override { return nullptr; }
  std::unique_ptr<BigMapScreen> bigMap(GameContext*, Player*) override { return nullptr; }
  std::unique_ptr<InventoryScreen> inventory(GameContext*, Player*, UI::MessagePump*, BigMapScreen*) override {
    return nullptr;
  }
  std::unique_ptr<CutsceneScreen> cutscene(GameContext*) override { return nullptr; }
};

// Counts the games that ended.
class GameOverCount : public SubscribeTo<Event::GameOver> {
public:
  explicit GameOverCount(EventAggregator* events) : events_(events) { events_->subscribe<Event::GameOver>(this); }
  ~GameOverCount() override { events_->unsubscribe<Event::GameOver>(this); }
  GameOverCount(const GameOverCount&) = delete;
  GameOverCount& operator=(const GameOverCount&) = delete;
  void handle(const Event::GameOver&) override { ++count; }
  int count = 0;

private:
  EventAggregator* events_;
};

// The in-game stage over the sample content as the game runs it, with the real player and
// its script, but headless and fast: surfaces get no textures, drawing is recorded and
// dropped every frame, and there are no screens. start() is what Start and Continue do:
// slot one's profile read again from its file and a new stage in the level.
class SampleStageTest : public SampleSlotTest {
protected:
  SampleStageTest() {
    context.composer = &composer;
    context.renderer = &renderer;
    for (const auto& [name, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(name, scale, Font::MakeGlyphSheet(&composer, context.resources.at(name)));
    DebugWriter::Initialize(&context);
  }

  ~SampleStageTest() override {
    stage.reset();
    DebugWriter::Release();
    Font::Cache::get().clear();
  }

  GameStage& start(const std::string& level) {
    stage.reset();
    profile->flush();
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    stage = std::make_unique<GameStage>(&factory, profile.get(), &context, level, nullptr, &screens);
    return *stage;
  }

  void frame(double dt = 1.0 / 60.0) {
    stage->advance(dt);
    stage->render();
    draws.clear();
  }

  // Frames until the condition holds, at most `limit`; whether it came to hold.
  template <typename Condition>
  bool until(Condition condition, int limit) {
    for (int i = 0; i < limit && !condition(); ++i) frame();
    return condition();
  }

  SurfaceComposer composer{pack.get(), COMPOSER_HEADLESS};
  RecordingDrawTarget draws;
  SurfaceRenderer renderer{&draws};
  AreaFactory factory{&context};
  NoScreens screens;
  std::unique_ptr<GameStage> stage;
};

} // namespace Velkor::Tests
