/*
 * Runs a real GameStage in tests against screens that write down what the stage asks of them. The
 * stage gets its screens from RecordingScreens, and the fakes and the pages behind them append
 * strings to the one `calls` list, so a test can check order across screens as well as counts. The
 * fakes keep raw pointers into RecordingScreens, which therefore has to outlive the stage.
 * StageHarness fills the context, text pack and resources; a test then writes its level files,
 * calls start, and moves the stage on with frame, frames or until.
 */
#include "stagefixture.h"

#include "content/levelwriter.h"
#include "render/debugwriter.h"
#include "resources/screenkeys.h"

#include <algorithm>

namespace Velkor::Tests {

namespace {

Intl::LanguageTable English() {
  Intl::KeyTable english = {
      {"__langname", "English"},
      {"notifications.new_quest", "New quest, %button% to look"},
      {"notifications.quest_updated", "Quest updated, %button% to look"},
      {"notifications.quest_completed", "Quest done, %button% to look"},
  };
  return {{Intl::DEFAULT_LANG, english}};
}

class FakeHud : public HudScreen, public UI::RawElement {
public:
  explicit FakeHud(std::vector<std::string>* calls) : calls_(calls) {}
  void show() override { calls_->push_back("hud show"); }
  void hide() override { calls_->push_back("hud hide"); }
  UI::RawElement* element() override { return this; }
  void update(double) override { calls_->push_back("hud draw"); }

private:
  std::vector<std::string>* calls_;
};

class FakeMiniMap : public MiniMapScreen {
public:
  FakeMiniMap(std::vector<std::string>* calls, const Point* point) : calls_(calls), point_(point) {}
  void toggleVisibility() override { calls_->push_back("minimap toggle"); }
  void available(bool on) override { calls_->push_back(on ? "minimap available" : "minimap unavailable"); }
  void update(double, bool inTransition) override {
    calls_->push_back(inTransition ? "minimap draw transition" : "minimap draw");
  }
  // Reads through the pointer on each call, so a test can move the player on the map in mid-run by
  // assigning mapPoint.
  Point playerMapCoordinates() const override { return *point_; }

private:
  std::vector<std::string>* calls_;
  const Point* point_;
};

class FakeBigMap : public BigMapScreen {
public:
  explicit FakeBigMap(FakePage* page) : page_(page) {}
  // The page belongs to RecordingScreens, so its `shown` flag outlives this screen and carries
  // over when start replaces the stage.
  UI::InGameGUIElement* page() override { return page_; }

private:
  FakePage* page_;
};

class FakeInventory : public InventoryScreen {
public:
  FakeInventory(std::vector<std::string>* calls, FakePage* page) : calls_(calls), page_(page) {}
  void hide() override { page_->hide(); }
  void select(int x, int y) override {
    calls_->push_back("inventory select " + std::to_string(x) + " " + std::to_string(y));
  }
  void onKeyPressed(KeyInput key) override { calls_->push_back("inventory key " + std::to_string(key)); }
  void onButtonPressed(JoystickInput button) override {
    calls_->push_back("inventory button " + std::to_string(button));
  }
  UI::InGameGUIElement* page() override { return page_; }

private:
  std::vector<std::string>* calls_;
  FakePage* page_;
};

class FakeCutscene : public CutsceneScreen {
public:
  FakeCutscene(RecordingScreens* screens, int number) : screens_(screens), number_(std::to_string(number)) {
    // Counted up here and down in the destructor, so a test can tell whether the stage has let go
    // of a cutscene.
    ++screens_->cutscenesAlive;
  }
  ~FakeCutscene() override {
    --screens_->cutscenesAlive;
    screens_->calls.push_back("cutscene " + number_ + " gone");
  }
  // The callback is kept in RecordingScreens and not here, so it stays valid while it runs even if
  // running it destroys this cutscene.
  void onDone(std::function<void()> done) override { screens_->finishCutscene = std::move(done); }
  void render(double) override { screens_->calls.push_back("cutscene " + number_ + " draw"); }
  void guiActionKeyPressed(GuiAction action) override {
    screens_->calls.push_back("cutscene gui+ " + std::to_string(static_cast<uint32_t>(action)));
  }
  void guiActionKeyReleased(GuiAction action) override {
    screens_->calls.push_back("cutscene gui- " + std::to_string(static_cast<uint32_t>(action)));
  }

private:
  RecordingScreens* screens_;
  std::string number_;
};

} // namespace

void FakePage::actionKeyPressed(GuiAction action) {
  calls_->push_back(name_ + " gui+ " + std::to_string(static_cast<uint32_t>(action)));
}

void FakePage::show() {
  shown = true;
  calls_->push_back(name_ + " show");
}

void FakePage::hide() {
  shown = false;
  calls_->push_back(name_ + " hide");
}

std::unique_ptr<HudScreen> RecordingScreens::hud(GameContext*, Player*) {
  return enabled ? std::make_unique<FakeHud>(&calls) : nullptr;
}

std::unique_ptr<MiniMapScreen> RecordingScreens::miniMap(GameContext*, Player*) {
  return enabled ? std::make_unique<FakeMiniMap>(&calls, &mapPoint) : nullptr;
}

std::unique_ptr<BigMapScreen> RecordingScreens::bigMap(GameContext*, Player*) {
  return enabled ? std::make_unique<FakeBigMap>(&bigMapPage) : nullptr;
}

std::unique_ptr<InventoryScreen> RecordingScreens::inventory(GameContext*, Player*, UI::MessagePump*, BigMapScreen*) {
  // Runs before the `enabled` check, so it is called even when the screens are off. If it returns
  // without throwing, the screen is made as usual.
  if (inventoryFailure) inventoryFailure();
  return enabled ? std::make_unique<FakeInventory>(&calls, &inventoryPage) : nullptr;
}

std::unique_ptr<CutsceneScreen> RecordingScreens::cutscene(GameContext*) {
  // Static, so the numbering runs on through the whole process: a later test's first cutscene may
  // be number 4, not 1. With the screens off no number is used up.
  static int made = 0;
  return enabled ? std::make_unique<FakeCutscene>(this, ++made) : nullptr;
}

int RecordingScreens::count(const std::string& call) const {
  // Whole strings are compared: "minimap draw" does not count "minimap draw transition", while
  // starting("minimap draw") finds both.
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> RecordingScreens::starting(const std::string& prefix) const {
  std::vector<std::string> found;
  // A call shorter than the prefix does not match, and an empty prefix matches every call.
  // "cutscene 1" also matches "cutscene 10 draw"; add the space after the number to tell them
  // apart.
  for (const std::string& call : calls)
    if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
  return found;
}

StageHarness::StageHarness() {
  // The factory member was already built from &context before this body runs, so its constructor
  // sees a context without this renderer and text pack.
  context.renderer = &renderer;
  english = std::make_unique<I18n>(English(), Intl::DEFAULT_LANG);
  context.i18n = english.get();
  DebugWriter::Initialize(&context);
  addResource("TILE");
  // The notifications' frame, the input glyphs their texts show and the boss meters.
  addResource(UI::BORDER, 32, 16, {}, {{"0", 0, 0, 1}, {"1", 1, 1, 1}}, 16, 16);
  addResource(Keys::Hud::BOSS_METER_BG, 368, 16);
  addResource(Keys::Hud::BOSS_METER_FILL);
  for (const char* overlay : {"XBOX", "PS", "SWITCH", "KEYBOARD"})
    addResource(std::string("RESOURCES\\INPUT\\CONTROLLEROVERLAY_") + overlay);
  addResource("RESOURCES\\BG\\BG-BLACK");
  console = std::make_unique<Console>(&context);
}

StageHarness::~StageHarness() {
  // Members are destroyed only after this body, so without the explicit reset the stage would
  // still be alive when DebugWriter is released.
  stage.reset();
  DebugWriter::Release();
}

void StageHarness::write(const Content::LevelBuilder& level) {
  Content::WriteLevel(".", level.data.levelName, 0, level.data);
}

GameStage& StageHarness::start(const std::string& level) {
  // Destroys the old stage before the new one is built. Assignment alone would do it afterwards,
  // and the old cutscene's "gone" would land in the log behind the new stage's first calls.
  stage.reset();
  stage = std::make_unique<GameStage>(&factory, profile.get(), &context, level, console.get(), &screens);
  return *stage;
}

void StageHarness::frame(double dt) {
  stage->advance(dt);
  stage->render();
}

void StageHarness::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

bool StageHarness::until(const std::function<bool()>& condition, int limit) {
  // The condition is tested before each frame, so one that already holds costs no frame. With a
  // limit of 3 there are at most 3 frames and 4 tests, the last one seeing the result of the third
  // frame.
  for (int i = 0; i < limit; ++i) {
    if (condition()) return true;
    frame();
  }
  return condition();
}

Content::LevelBuilder FlatRoom(const std::string& level, const std::string& tile) {
  Content::LevelBuilder room(level);
  // Places 29 tiles, two more on either side than the cells -12 to 12 of the screen.
  for (int gx = -14; gx <= 14; ++gx) room.place(tile, static_cast<float>(gx), -3.0f);
  return room;
}

void AddEdgePortal(Content::LevelBuilder& room, float gx, float gy, const std::string& id, const std::string& arrival,
                   const std::string& target) {
  // The record is placed by its top row, hence the 7: with gy = -2 it is placed at 5 and its 8
  // cells cover rows -2 to 5.
  LevelRecord& portal = room.place("", gx, gy + 7.0f, 1.0f, 8.0f);
  portal.kind = 7;
  portal.name0 = id;
  portal.name1 = arrival;
  portal.name2 = target;
}

} // namespace Velkor::Tests
