#include "game/gamestate.h"

#include "core/exceptions.h"
#include "core/logger.h"
#include "core/partner.h"
#include "sound/audioplayer.h"
#include "devtools/console.h"
#include "game/gameoverstage.h"
#include "game/startstage.h"
#include "profile/profile.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "world/areafactory.h"
#include "world/gamestage.h"
#include "worlddata/mapreader.h"

namespace Velkor {

namespace {

enum Switch : int32_t {
  None = 0,
  LoadLevel = 1,
  ShowGameOver = 2,
  Exit = 3,
  Start = 4,
  Restart = 5,
  Credits = 6,
  Ending = 7,
};

const std::string ENDING_LEVEL = "town-1/ending.level";

} // namespace

struct GameState::GameStateImpl {
  GameStateImpl(Pak::Atlas* atlas, AudioPlayer* audio, RenderWindow* window, I18n* i18n)
      : composer(atlas, ComposerMode(0)), renderer(window) {
    context.resources = atlas->resourceIndex();
    context.renderer = &renderer;
    context.composer = &composer;
    context.audio = audio;
    context.events = &events;
    context.i18n = i18n;
    areaFactory = std::make_unique<AreaFactory>(&context);
  }

  bool updating = true;
  int32_t pendingSwitch = None;
  EventAggregator events;
  SurfaceComposer composer;
  SurfaceRenderer renderer;
  GameContext context;
  std::unique_ptr<AreaFactory> areaFactory;
  std::unique_ptr<Profile> profile;
  double timeScale = 1.0;
  std::string startLevel;
  bool levelArgument = false;  // the first switch loads the constructor's start level
  std::unique_ptr<Stage> stage;
  int32_t startProfile = 4;
  Console* console = nullptr;

  void registerFont(const std::string& name, float scale) {
    Font::Cache::get().add(name, scale, Font::MakeGlyphSheet(&composer, context.resources.at(name)));
  }

  // The running profile's unsaved changes are written first: the new profile may read
  // the same slot, and its own saves would otherwise write over them. A slot file that
  // is refused gives no profile and stays as it is; the error is logged, or, when
  // refusalEnds, thrown on.
  std::unique_ptr<Profile> newProfile(int32_t slot, bool refusalEnds = false) {
    saveProfile();
    try {
      return std::make_unique<Profile>(ProfileNumber::Profile(slot), ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    } catch (const ProfileException& e) {
      const std::string message =
          "Cannot start a game in save slot " + std::to_string(slot + 1) + ": " + e.what();
      if (refusalEnds) throw ProfileException(message);
      Log::Write(Log::error, message);
      return nullptr;
    }
  }

  std::unique_ptr<Stage> newGameStage(Profile* forProfile, const std::string& level) {
    return std::make_unique<GameStage>(areaFactory.get(), forProfile, &context, level, console);
  }

  // The new profile and stage are built before anything is replaced, so a failure
  // leaves the running pair alone; the old stage goes before the profile it uses, and
  // that profile's unsaved changes are written before it is let go.
  void install(std::unique_ptr<Stage> next, std::unique_ptr<Profile> nextProfile = nullptr) {
    std::unique_ptr<Stage> oldStage = std::exchange(stage, std::move(next));
    std::unique_ptr<Profile> oldProfile;
    if (nextProfile) oldProfile = std::exchange(profile, std::move(nextProfile));
    oldStage.reset();
    if (oldProfile && oldProfile->dirty()) oldProfile->flush();
  }

  // Leaving the game writes its progress at once: the running profile may stay in
  // memory a long while (the title screen), and a crash there would lose it.
  void saveProfile() {
    if (profile && profile->dirty()) profile->flush();
  }

  // A start refused from the save slots or the game-over screen goes back to the title:
  // the slot screen waits behind the curtain it closed, the game-over screen faded to
  // black, and neither takes input. Any other stage goes on.
  void refuseStart() {
    const bool gameOver = dynamic_cast<GameOverStage*>(stage.get()) != nullptr;
    if (!gameOver && dynamic_cast<StartStage*>(stage.get()) == nullptr) return;
    renderer.setCurtainLimit(0.0f);
    if (gameOver) {
      renderer.setShaderParam("greenContrast", 0.0f);
      renderer.setShaderParam("fadeContrast", 0.0f);
    }
    install(std::make_unique<StartStage>(areaFactory.get()));
  }

  void applySwitch() {
    const int32_t request = pendingSwitch;
    pendingSwitch = None;
    const bool fromCommandLine = std::exchange(levelArgument, false);
    switch (request) {
    case LoadLevel: {
      // A level given on the command line comes before any title was shown, so there is
      // nothing to go back to: a refused slot ends the start through main's error path.
      auto nextProfile = newProfile(0, fromCommandLine);
      if (!nextProfile) break; // the running stage stays
      const std::string level = startLevel.empty() ? nextProfile->checkpointArea() : startLevel;
      auto next = newGameStage(nextProfile.get(), level);
      install(std::move(next), std::move(nextProfile));
      break;
    }
    case Start: {
      // The slot's file stays as it is when the start is refused.
      auto nextProfile = newProfile(startProfile);
      if (!nextProfile) {
        refuseStart();
        break;
      }
      const std::string level = nextProfile->checkpointArea();
      std::unique_ptr<Stage> next;
      try {
        next = newGameStage(nextProfile.get(), level);
      } catch (const EngineException& e) {
        Log::Write(Log::error, "Cannot start a game in save slot " + std::to_string(startProfile + 1) + " at " +
                                   level + ": " + e.what());
        refuseStart();
        break;
      }
      install(std::move(next), std::move(nextProfile));
      break;
    }
    case ShowGameOver: install(std::make_unique<GameOverStage>(&context, profile.get())); break;
    case Restart:
      saveProfile();
      install(std::make_unique<StartStage>(areaFactory.get()));
      break;
    case Credits: {
      profile->completeObjective("MAIN_QUEST_7", 0, nullptr);
      auto next = std::make_unique<StartStage>(areaFactory.get());
      next->showCredits(true, profile.get());
      install(std::move(next));
      break;
    }
    case Ending: install(newGameStage(profile.get(), ENDING_LEVEL)); break;
    default: break;
    }
  }
};

GameState::GameState(Pak::Atlas* atlas, AudioPlayer* audio, RenderWindow* window, I18n* i18n)
    : impl_(std::make_unique<GameStateImpl>(atlas, audio, window, i18n)) {
  impl_->registerFont(Keys::Glyph::DEFAULT_FONT, 0.5f);
  impl_->registerFont(Keys::Glyph::SMALL_GUI_FONT, 0.3f);
  DebugWriter::Initialize(&impl_->context);
  Partner::SetupHandlers(&impl_->events);
  subscribeAll();
  impl_->stage = std::make_unique<StartStage>(impl_->areaFactory.get());
  OverlayManager::instance()->initialize(&impl_->events);
}

GameState::GameState(Pak::Atlas* atlas, AudioPlayer* audio, RenderWindow* window, I18n* i18n,
                     const std::string& level)
    : GameState(atlas, audio, window, i18n) {
  impl_->pendingSwitch = LoadLevel;
  impl_->startLevel = level;
  impl_->levelArgument = true;
}

void GameState::subscribeAll() {
  auto& hub = impl_->events;
  hub.subscribe<Event::ShouldUpdate>(this);
  hub.subscribe<Event::ShowEndCredits>(this);
  hub.subscribe<Event::ExitGame>(this);
  hub.subscribe<Event::StartGame>(this);
  hub.subscribe<Event::RestartGame>(this);
  hub.subscribe<Event::AdjustTimeScale>(this);
  hub.subscribe<Event::DebugLoadLevel>(this);
  hub.subscribe<Event::GameOver>(this);
  hub.subscribe<Event::ShowEnding>(this);
}

GameState::~GameState() {
  auto& hub = impl_->events;
  hub.unsubscribe<Event::ShouldUpdate>(this);
  hub.unsubscribe<Event::ShowEndCredits>(this);
  hub.unsubscribe<Event::ExitGame>(this);
  hub.unsubscribe<Event::StartGame>(this);
  hub.unsubscribe<Event::RestartGame>(this);
  hub.unsubscribe<Event::AdjustTimeScale>(this);
  hub.unsubscribe<Event::DebugLoadLevel>(this);
  hub.unsubscribe<Event::GameOver>(this);
  hub.unsubscribe<Event::ShowEnding>(this);
  // The stage goes first, while the hub and the profile still exist.
  impl_->stage.reset();
  if (impl_->profile && impl_->profile->dirty()) impl_->profile->flush();
  // The debug text and the font sheets were made by this state's composer.
  DebugWriter::Release();
  Font::Cache::get().clear();
}

bool GameState::advance(double dt) {
  if (impl_->context.audio != nullptr) impl_->context.audio->update();
  if (!impl_->updating) dt = 0.0;
  if (impl_->pendingSwitch == Exit) {
    impl_->saveProfile();
    return false;
  }
  if (impl_->pendingSwitch != None) impl_->applySwitch();
  dt *= impl_->timeScale;
  impl_->stage->advance(dt);
  impl_->stage->render();
  return true;
}

GameContext* GameState::context() const { return &impl_->context; }

void GameState::setConsole(Console* console) {
  impl_->console = console;
  if (auto* running = dynamic_cast<GameStage*>(impl_->stage.get())) running->setConsole(console);
}

void GameState::begin() { impl_->renderer.begin(); }

void GameState::end() { impl_->renderer.end(); }

void GameState::onJoystickConnected(const std::string& device, bool switched) {
  if (switched) Log::Write(Log::info, "Gamepad currently in use: " + device);
  impl_->events.publish(Event::JoystickChanged{device});
}

Stage* GameState::stage() const { return impl_->stage.get(); }

void GameState::replaceStage(std::unique_ptr<Stage> stage) { impl_->install(std::move(stage)); }

void GameState::actionKeyPressed(InputAction action) {
  if (impl_->stage) impl_->stage->actionKeyPressed(action);
}
void GameState::actionKeyReleased(InputAction action) {
  if (impl_->stage) impl_->stage->actionKeyReleased(action);
}
void GameState::guiActionKeyPressed(GuiAction action) {
  if (impl_->stage) impl_->stage->guiActionKeyPressed(action);
}
void GameState::guiActionKeyReleased(GuiAction action) {
  if (impl_->stage) impl_->stage->guiActionKeyReleased(action);
}
void GameState::guiActionKeyRepeated(GuiAction action) {
  if (impl_->stage) impl_->stage->guiActionKeyRepeated(action);
}
void GameState::onKeyPressed(KeyInput key) { impl_->stage->onKeyPressed(key); }
void GameState::onKeyReleased(KeyInput key) { impl_->stage->onKeyReleased(key); }
void GameState::onKeyRepeated(KeyInput key) { impl_->stage->onKeyRepeated(key); }
void GameState::onButtonPressed(JoystickInput button) { impl_->stage->onButtonPressed(button); }
void GameState::onButtonReleased(JoystickInput button) { impl_->stage->onButtonReleased(button); }
void GameState::onButtonRepeated(JoystickInput button) { impl_->stage->onButtonRepeated(button); }

void GameState::handle(const Event::ExitGame&) { impl_->pendingSwitch = Exit; }

void GameState::handle(const Event::StartGame& event) {
  impl_->pendingSwitch = Start;
  impl_->startProfile = event.profile;
}

void GameState::handle(const Event::RestartGame&) { impl_->pendingSwitch = Restart; }

void GameState::handle(const Event::DebugLoadLevel& event) {
  impl_->startLevel = event.level;
  impl_->pendingSwitch = LoadLevel;
}

void GameState::handle(const Event::AdjustTimeScale& event) { impl_->timeScale = event.scale; }

void GameState::handle(const Event::GameOver&) { impl_->pendingSwitch = ShowGameOver; }

void GameState::handle(const Event::ShowEndCredits&) { impl_->pendingSwitch = Credits; }

void GameState::handle(const Event::ShouldUpdate& event) {
  impl_->updating = event.update;
  if (!event.update && impl_->stage) impl_->events.publish(Event::ReleaseInputKeys{});
}

void GameState::handle(const Event::ShowEnding&) { impl_->pendingSwitch = Ending; }

} // namespace Velkor
