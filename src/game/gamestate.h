#pragma once

#include "core/area.h"
#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"

#include <memory>
#include <string>

namespace Velkor {

namespace Pak {
class Atlas;
}
class AudioPlayer;
class RenderWindow;
class I18n;
class Console;

// Owns what lives as long as the game runs and is shared by the stages, and is the
// only place where the stage changes. Events only record a switch request; advance
// applies the last one at the start of the next frame.
class GameState : public SubscribeTo<Event::ExitGame>,
                  public SubscribeTo<Event::StartGame>,
                  public SubscribeTo<Event::RestartGame>,
                  public SubscribeTo<Event::DebugLoadLevel>,
                  public SubscribeTo<Event::AdjustTimeScale>,
                  public SubscribeTo<Event::GameOver>,
                  public SubscribeTo<Event::ShowEndCredits>,
                  public SubscribeTo<Event::ShouldUpdate>,
                  public SubscribeTo<Event::ShowEnding>,
                  public JoystickEvent,
                  public KeyEvent {
public:
  GameState(Pak::Atlas* atlas, AudioPlayer* audio, RenderWindow* window, I18n* i18n);
  // Starts directly in level with a fresh slot-0 profile.
  GameState(Pak::Atlas* atlas, AudioPlayer* audio, RenderWindow* window, I18n* i18n, const std::string& level);
  ~GameState() override;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // False once the game is to end.
  bool advance(double dt);
  GameContext* context() const;
  void setConsole(Console* console);
  void begin();
  void end();
  void onJoystickConnected(const std::string& device, bool switched);

  void actionKeyPressed(InputAction action);
  void actionKeyReleased(InputAction action);
  void guiActionKeyPressed(GuiAction action);
  void guiActionKeyReleased(GuiAction action);
  void guiActionKeyRepeated(GuiAction action);
  void onKeyPressed(KeyInput key) override;
  void onKeyReleased(KeyInput key) override;
  void onKeyRepeated(KeyInput key) override;
  void onButtonPressed(JoystickInput button) override;
  void onButtonReleased(JoystickInput button) override;
  void onButtonRepeated(JoystickInput button) override;

  void handle(const Event::ExitGame& event) override;
  void handle(const Event::StartGame& event) override;
  void handle(const Event::RestartGame& event) override;
  void handle(const Event::DebugLoadLevel& event) override;
  void handle(const Event::AdjustTimeScale& event) override;
  void handle(const Event::GameOver& event) override;
  void handle(const Event::ShowEndCredits& event) override;
  void handle(const Event::ShouldUpdate& event) override;
  void handle(const Event::ShowEnding& event) override;

  // The current stage, and a way to put one in place at once, for tests of the frame.
  Stage* stage() const;
  void replaceStage(std::unique_ptr<Stage> stage);

private:
  struct GameStateImpl;
  void subscribeAll();
  std::unique_ptr<GameStateImpl> impl_;
};

} // namespace Velkor
