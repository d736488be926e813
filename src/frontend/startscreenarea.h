/*
 * Declares the title area, which owns the scene, its texts and all the states, while the automaton
 * and the shared data only point to them. Public calls either forward to the automaton or report
 * its state.
 */
#pragma once

#include "core/area.h"
#include "core/eventaggregator.h"
#include "core/events.h"
#include "frontend/startscreenstates.h"
#include "render/text.h"

#include <array>
#include <memory>

namespace Velkor::StartScreen {

// The title: torch-lit walls, the game's logo, the version and four rows (start,
// options, credits, exit). Its states draw and take the input; the area forwards.
class StartScreenArea : public Area, public SubscribeTo<Velkor::Event::LanguageChanged> {
public:
  StartScreenArea(GameContext* context, bool showIntroText);
  ~StartScreenArea() override;

  void onKeyPressed(KeyInput key) override;
  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;
  void guiActionKeyReleased(GuiAction action) override;
  void guiActionKeyRepeated(GuiAction action) override;
  void onButtonPressed(JoystickInput button) override;
  void handle(const Velkor::Event::LanguageChanged& event) override;

  void updateTexts();

  State state() const { return automaton_->currentState(); }
  const StateGlobalData& data() const { return data_; }
  // Also answers while another state is current; the row is kept across a visit to the options, as
  // StartMenu does not reset it on entry.
  int selectedRow() const { return startMenu_->selected(); }

private:
  GameContext* context_;
  std::unique_ptr<Automaton> automaton_;
  // Points into menuTexts_ and is itself pointed to by the states below, so it must stay at one
  // address.
  StateGlobalData data_;
  std::array<Text, 4> menuTexts_;
  std::unique_ptr<IntroText> introText_;
  std::unique_ptr<StartMenuFadeIn> fadeIn_;
  std::unique_ptr<StartMenu> startMenu_;
  std::unique_ptr<StartMenuFadeout> fadeOut_;
  std::unique_ptr<LogoFadeout> logoFadeOut_;
  std::unique_ptr<LogoFadeIn> logoFadeIn_;
  std::unique_ptr<OptionsState> options_;
};

} // namespace Velkor::StartScreen
