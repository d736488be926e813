#pragma once

#include "core/aggregatetimer.h"
#include "frontend/profilescreen.h"
#include "render/text.h"
#include "ui/selector.h"
#include "ui/yesnodlg.h"

#include <memory>
#include <string>

namespace Velkor::ProfileScreen {

// The two arrows beside the slots, bobbing sideways; each shows only when there is a
// slot on its side.
class Arrow {
public:
  Arrow(GameContext* context, int count);
  ~Arrow();
  void advance(double dt);
  void render(int selected);

private:
  float leftBaseX_ = 0.0f;
  float rightBaseX_ = 0.0f;
  GameContext* context_;
  int count_;
  double elapsed_ = 0.0;
  std::unique_ptr<Surface> left_;
  std::unique_ptr<Surface> right_;
  double step_ = 0.0;
};

// The slot choice: the strip of names with brackets on the selected one, its card over
// a backdrop that slides and fades when the selection moves, and the delete question.
class SelectProfile : public Machine::Responder {
public:
  enum class LocalState : int { Idle = 0, FadeIn = 1, SlideRight = 2, SlideLeft = 3 };

  SelectProfile(StateGlobalData* data, GameContext* context);
  ~SelectProfile() override;

  void enter() override;
  void advance(double dt) override;
  void render() override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  LocalState localState() const { return local_; }
  bool dialogOpen() const { return active_ != nullptr; }
  std::string getProfileNameFor(int index) const;
  const Text& nameStrip() const { return names_; }

private:
  void prevProfile();
  void nextProfile();
  void resetTimersOnSwitch(LocalState state);
  void readProfiles();
  void updateProfileNameTexts();
  void setupBackdrop();
  void answered(bool yes);

  LocalState local_ = LocalState::Idle;
  StateGlobalData* data_;
  GameContext* context_;
  UI::YesNoDlg dialog_;
  UI::Element* active_ = nullptr;
  double lastStep_ = 0.0;
  Text names_;
  UI::Selector selector_;
  AggregateTimer timers_;
  double backdropElapsed_ = 0.0;
  float backdropStartAlpha_ = 1.0f;
  Arrow arrows_;
};

} // namespace Velkor::ProfileScreen
