#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/fsm.h"
#include "render/text.h"
#include "ui/options/optionsmenu.h"
#include "ui/selector.h"

#include <array>
#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;
class Surface;

namespace StartScreen {

enum class State : int { IntroText = 0, StartMenuFadeIn = 1, LogoFadeIn = 2, StartMenu = 3, StartMenuFadeout = 5,
                         LogoFadeout = 6, OptionsState = 9 };
enum class Event : int { Dismiss = 0, FadeInDone = 1, FadeOutDone = 2, StartChosen = 3, CreditsChosen = 4,
                         OptionsChosen = 5, ExitChosen = 6 };

using Automaton = FSM::FiniteAutomata<State, Event>;

// The pictures and texts every title state moves, fades and draws.
struct StateGlobalData {
  explicit StateGlobalData(GameContext* context);
  ~StateGlobalData();

  std::unique_ptr<Surface> background;
  std::unique_ptr<Surface> logo;
  std::array<Text*, 4> menuTexts{};
  Text versionText;
  float logoBaseY = 0.0f;
};

// A title state that draws the shared scene.
class SceneState : public Automaton::StateAdapter {
public:
  SceneState(GameContext* context, StateGlobalData* data) : context_(context), data_(data) {}

protected:
  void drawScene(double dt);
  void setLogoY(float y);
  void setTextContrast(int row, double contrast);

  GameContext* context_;
  StateGlobalData* data_;
  Automaton* automaton_ = nullptr;
};

class StartMenuFadeIn : public SceneState {
public:
  using SceneState::SceneState;
  void enter(Automaton* machine) override;
  void update(double dt) override;

protected:
  // The back-from-options variant leaves the background lit.
  virtual bool fadesBackground() const { return true; }
  double elapsed_ = 0.0;
};

class LogoFadeIn : public StartMenuFadeIn {
public:
  using StartMenuFadeIn::StartMenuFadeIn;
  void enter(Automaton* machine) override;

protected:
  bool fadesBackground() const override { return false; }
};

class StartMenu : public SceneState {
public:
  StartMenu(GameContext* context, StateGlobalData* data);
  void enter(Automaton* machine) override;
  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;

  void tryPrevAlternative();
  void tryNextAlternative();
  void selectAlternative();
  int selected() const { return selected_; }

private:
  UI::Selector selector_;
  int selected_ = 0;
};

// After start, credits or exit: the scene goes dark around the blinking row, and at
// 2.5 s the choice is published, once.
class StartMenuFadeout : public SceneState {
public:
  StartMenuFadeout(GameContext* context, StateGlobalData* data);
  void enter(Automaton* machine) override;
  void update(double dt) override;

protected:
  void startFade();
  virtual bool fadesBackground() const { return true; }
  int row_ = 0;
  std::function<void()> deferred_;
  AggregateTimer timers_;
  double elapsed_ = 0.0;
};

// After options: as the fade-out above, the background lit, the music on.
class LogoFadeout : public StartMenuFadeout {
public:
  LogoFadeout(GameContext* context, StateGlobalData* data);
  void enter(Automaton* machine) override;

protected:
  bool fadesBackground() const override { return false; }
};

class OptionsState : public Automaton::StateAdapter {
public:
  OptionsState(GameContext* context, StateGlobalData* data);
  void enter(Automaton* machine) override;
  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void buttonPressed(JoystickInput button) override;
  void keyPressed(KeyInput key) override;

  UI::OptionsMenu& menu() { return menu_; }

private:
  GameContext* context_;
  StateGlobalData* data_;
  Automaton* automaton_ = nullptr;
  UI::OptionsMenu menu_;
};

// Our notice, shown for at most 6 s of its own frames; any menu action dismisses it.
class IntroText : public Automaton::StateAdapter {
public:
  explicit IntroText(GameContext* context);
  void enter(Automaton* machine) override;
  void leave() override;
  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;

private:
  GameContext* context_;
  Automaton* automaton_ = nullptr;
  AggregateTimer timers_;
  Text text_;
};

} // namespace StartScreen
} // namespace Velkor
