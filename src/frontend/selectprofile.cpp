/*
 * Lets the player move along four save slots, start one, begin a new one or delete one after a
 * question. Moving changes the shared selected index at once, while the backdrop follows in
 * stages: the old picture slides and fades out, a timer swaps in the new one, and that fades in.
 * While the delete dialog is open, active_ points to it and it takes the updates and the input, so
 * the rest of the screen stands still. Choosing a slot fires an event that hands over to name
 * entry or to the game start.
 */
#include "frontend/selectprofile.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "resources/frontendkeys.h"
#include "frontend/frontendmath.h"
#include "frontend/renderableprofile.h"
#include "render/gridcoordsystem.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"

#include <cmath>

namespace Velkor::ProfileScreen {

namespace {

constexpr int FADE_OUT_TIMER = 2;
constexpr int FADE_IN_TIMER = 3;
// Both the timers and the alpha formulas in advance use these lengths, so a picture's fade and the
// switch to the next stage stay in step.
constexpr double FADE_OUT = 0.4;
constexpr double FADE_IN = 0.4;
constexpr double SLIDE_PERIOD = 0.8;
constexpr float CARD_X = -6.75f;
constexpr float CARD_Y = -5.0f;
constexpr int NAME_BYTES = 8;

void Sound(GameContext* context, AudioType::Type type) { context->audio->playSoundFx(type, 1.0f, true); }

// baseX receives the arrow's rest position, converted from grid to screen units, for
// Arrow::advance to swing around. The caller owns the surface returned.
Surface* ArrowSurface(GameContext* context, float x, bool right, float& baseX) {
  Surface* arrow = FrontEnd::MakeSurface(context, Keys::ProfileMenu::ARROW);
  if (right) arrow->flip(FLIP_HORIZONTAL, true);
  const auto ndc = GridCoordSystem::TranslateGridToNdc({x, 3.0f, 0.0f, 1.0f, 1.0f});
  arrow->scale(ndc.w, ndc.h);
  arrow->translate(ndc.x, ndc.y, 0.0f);
  baseX = ndc.x;
  return arrow;
}

} // namespace

Arrow::Arrow(GameContext* context, int count) : context_(context), count_(count) {
  left_.reset(ArrowSurface(context, -13.0f, false, leftBaseX_));
  right_.reset(ArrowSurface(context, 11.0f, true, rightBaseX_));
}

Arrow::~Arrow() = default;

void Arrow::advance(double dt) {
  elapsed_ += dt;
  step_ = dt;
  // The swing is at most 0.08 * 0.125 = 0.01 to either side and repeats about once a second. It is
  // added to the rest position each time, so no error builds up, and the opposite signs make the
  // arrows mirror each other.
  const auto a = static_cast<float>(std::sin(6.0 * elapsed_) * 0.08 * 0.125);
  left_->translate(AXIS_X, leftBaseX_ + a);
  right_->translate(AXIS_X, rightBaseX_ - a);
}

// An arrow shows just where there is a card to go to: with four cards, index 0 has no left arrow
// and index 3 no right one.
void Arrow::render(int selected) {
  if (selected > 0) context_->renderer->draw(left_.get(), step_);
  if (selected < count_ - 1) context_->renderer->draw(right_.get(), step_);
}

SelectProfile::SelectProfile(StateGlobalData* data, GameContext* context)
    : data_(data), context_(context), dialog_(context, context->i18n->t("profile-menu.delete-profile")),
      names_(context, Keys::Glyph::DEFAULT_FONT), selector_(context), arrows_(context, 4) {
  // Runs when the old picture has faded out. It takes whichever card is selected by now, which may
  // be further along than the one that started the slide.
  timers_.registerTimer(FADE_OUT_TIMER, FADE_OUT, [this] {
    local_ = LocalState::FadeIn;
    backdropElapsed_ = 0.0;
    setupBackdrop();
    timers_.restart(FADE_IN_TIMER);
  });
  timers_.registerTimer(FADE_IN_TIMER, FADE_IN, [this] { local_ = LocalState::Idle; });
  dialog_.onSelect([this](bool yes) { answered(yes); });
  // The cards are stored in the shared data, where PlayGame finds them too. They must exist before
  // setupBackdrop, which asks the selected one for its picture.
  for (int i = 0; i < 4; ++i)
    data_->cards[i] = std::make_unique<RenderableProfile>(context, CARD_X, CARD_Y, translateToProfileNumber(i),
                                                          NAME_BYTES);
  setupBackdrop();
}

SelectProfile::~SelectProfile() = default;

// The files may have changed since the last visit, for example after name entry, so the cards are
// reloaded first; the name line and the backdrop are built from them.
void SelectProfile::enter() {
  active_ = nullptr;
  readProfiles();
  updateProfileNameTexts();
  setupBackdrop();
}

void SelectProfile::advance(double dt) {
  lastStep_ = dt;
  // Returning here also holds the timers and the slide, which go on from the same point once the
  // dialog closes.
  if (active_ != nullptr) {
    active_->update(dt);
    return;
  }
  const float f = FrontEnd::SmootherstepF(static_cast<float>(backdropElapsed_ / SLIDE_PERIOD));
  selector_.advance(dt);
  timers_.reduceTick(dt);
  arrows_.advance(dt);
  // Fetched after reduceTick on purpose: the fade-out callback replaces the backdrop and frees the
  // old surface, so an earlier pointer would dangle.
  Surface* backdrop = data_->backdrop.get();
  switch (local_) {
  case LocalState::SlideRight:
  case LocalState::SlideLeft:
    backdropElapsed_ += dt;
    backdrop->translate(AXIS_X, local_ == LocalState::SlideRight ? 2.0f * f - 1.0f : -1.0f - 2.0f * f);
    // Counts down from the alpha at the moment of the switch, so a picture that was still fading
    // in does not jump to full opacity first.
    backdrop->color()[3] =
        backdropStartAlpha_ - FrontEnd::SmootherstepF(static_cast<float>(backdropElapsed_ / FADE_OUT));
    break;
  case LocalState::FadeIn:
    backdrop->translate(AXIS_X, -1.0f);
    backdropElapsed_ += dt;
    backdrop->color()[3] = FrontEnd::SmootherstepF(static_cast<float>(backdropElapsed_ / FADE_IN));
    break;
  case LocalState::Idle:
    backdrop->translate(AXIS_X, -1.0f);
    backdrop->color()[3] = 1.0f;
    break;
  }
}

void SelectProfile::render() {
  SurfaceRenderer* renderer = context_->renderer;
  renderer->draw(data_->platform.get(), lastStep_);
  names_.update(lastStep_);
  renderer->draw(data_->backdrop.get(), lastStep_);
  renderer->draw(data_->maskTop.get(), lastStep_);
  renderer->draw(data_->maskBottom.get(), lastStep_);
  RenderableProfile& card = *data_->cards[data_->selected];
  // The frame moves 5.0 units per card, from -7.5 to 7.5, and its size follows the name: eight
  // bytes give (8 + 0.87) * 0.5 = 4.435.
  selector_.render(static_cast<float>(data_->selected) * 5.0f - 7.5f, -2.45f,
                   (static_cast<float>(card.name().size()) + 0.87f) * 0.5f);
  card.render(lastStep_);
  arrows_.render(data_->selected);
}

void SelectProfile::actionKeyPressed(GuiAction action) {
  if (active_ != nullptr) {
    active_->actionKeyPressed(action);
    return;
  }
  RenderableProfile& card = *data_->cards[data_->selected];
  switch (action) {
  case GuiAction::Left: prevProfile(); break;
  case GuiAction::Right: nextProfile(); break;
  case GuiAction::Ok:
    // damaged has to be asked before exists, because a damaged slot also counts as existing and
    // would otherwise be started.
    if (card.damaged()) Sound(context_, Sounds::REFUSED);
    else if (card.exists()) fire(Event::PlayChosen);
    else {
      Sound(context_, Sounds::NEW_SLOT_CHOSEN);
      fire(Event::CreateChosen);
    }
    break;
  case GuiAction::Generic2:
    // True for damaged slots as well, so they can be deleted; an empty slot has nothing to delete
    // and the key does nothing.
    if (card.exists()) {
      active_ = &dialog_;
      dialog_.resetUI();
    }
    break;
  default: break;
  }
}

void SelectProfile::actionKeyReleased(GuiAction action) {
  if (active_ != nullptr) active_->actionKeyReleased(action);
}

// The selection stops at the ends and does not wrap: index 0 is refused here, index 3 in
// nextProfile.
void SelectProfile::prevProfile() {
  if (data_->selected < 1) {
    Sound(context_, Sounds::REFUSED);
    return;
  }
  --data_->selected;
  Sound(context_, Sounds::SELECT);
  resetTimersOnSwitch(LocalState::SlideRight);
}

void SelectProfile::nextProfile() {
  if (data_->selected > 2) {
    Sound(context_, Sounds::REFUSED);
    return;
  }
  ++data_->selected;
  Sound(context_, Sounds::SELECT);
  resetTimersOnSwitch(LocalState::SlideLeft);
}

void SelectProfile::resetTimersOnSwitch(LocalState state) {
  // A slide already under way is left to finish in its first direction. Pressing right twice
  // within 0.4 s from slot 0 gives one slide, after which the picture of slot 2 appears.
  if (timers_.isRunning(FADE_OUT_TIMER)) return;
  backdropStartAlpha_ = data_->backdrop->color()[3];
  backdropElapsed_ = 0.0;
  timers_.restart(FADE_OUT_TIMER);
  // A fade-in cut short must not finish later: its callback would set Idle in the middle of the
  // slide.
  timers_.disable(FADE_IN_TIMER);
  local_ = state;
}

void SelectProfile::readProfiles() {
  for (auto& card : data_->cards) card->reload();
}

std::string SelectProfile::getProfileNameFor(int index) const { return data_->cards[index]->name(); }

void SelectProfile::updateProfileNameTexts() {
  std::string line;
  for (int i = 0; i < 4; ++i) {
    std::string name = getProfileNameFor(i);
    // Padding to 8 bytes plus two spaces gives every name 10 places, which keeps the names in line
    // with the selector's steps in render. name() already cuts longer ones to NAME_BYTES.
    if (name.size() < NAME_BYTES) name.append(NAME_BYTES - name.size(), ' ');
    line += name + "  ";
  }
  names_.write(line, -6.75f, -2.75f, 0.0f);
}

void SelectProfile::setupBackdrop() {
  data_->backdrop.reset(data_->cards[data_->selected]->createBackdropPtr());
  // Starts invisible; the FadeIn or Idle branch of advance brings the alpha up.
  data_->backdrop->color()[3] = 0.0f;
  data_->backdrop->translate(-1.0f, 1.0f, -0.5f);
}

// kill has already reloaded the card, so the names and backdrop built next show the result,
// whether the file went or stayed. The card is then replaced by a new one, which reads the slot
// again and starts with fresh timers. Either answer closes the dialog and gives input back to the
// slots.
void SelectProfile::answered(bool yes) {
  if (yes) {
    const int selected = data_->selected;
    data_->cards[selected]->kill();
    updateProfileNameTexts();
    setupBackdrop();
    data_->cards[selected] = std::make_unique<RenderableProfile>(context_, CARD_X, CARD_Y,
                                                                 translateToProfileNumber(selected), NAME_BYTES);
  }
  active_ = nullptr;
}

} // namespace Velkor::ProfileScreen
