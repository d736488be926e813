/*
 * Runs the title's states, each of which sets its starting values in enter() and then works out
 * the scene from its elapsed time in update(). The fades write heights and contrasts into the
 * shared StateGlobalData, and drawScene() puts the result on screen. A state ends by triggering an
 * event on the automaton it was given in enter(), so enter() has to come before any update or
 * input. StartMenuFadeout instead publishes the player's choice through the event aggregator.
 */
#include "frontend/startscreenstates.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/frontendevents.h"
#include "frontend/frontendmath.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"

#include <cmath>

namespace Velkor::StartScreen {

namespace {

// Length of the fade-in and of both fade-outs, in seconds.
constexpr double FADE_TIME = 2.5;
constexpr int INTRO_TIMER = 1;
constexpr int BLINK_TIMER = 2;
constexpr int DONE_TIMER = 3;

// Our own notice; fixed, not translated.
const std::string NOTICE = "DUSKSPIRE\n\nMADE BY QUORVHOLLOW (QH)\n\n"
                           "THIS GAME IS STILL BEING MADE:\nWHAT YOU SEE MAY CHANGE\n\nQUORVHOLLOW.EXAMPLE";

void Sound(GameContext* context, AudioType::Type type) { context->audio->playSoundFx(type, 1.0f, true); }

} // namespace

// Makes only the version text. The pictures and the row pointers are null until the area fills
// them, and drawScene() uses the rows unchecked.
StateGlobalData::StateGlobalData(GameContext* context) : versionText(context, Keys::Glyph::SMALL_GUI_FONT) {}

StateGlobalData::~StateGlobalData() = default;

// The logo goes before the walls, which lie slightly deeper. The version text is left out, so it
// disappears during the fades.
void SceneState::drawScene(double dt) {
  context_->renderer->draw(data_->logo.get(), dt);
  context_->renderer->draw(data_->background.get(), dt);
  for (Text* text : data_->menuTexts) text->update(0.0);
}

void SceneState::setLogoY(float y) { data_->logo->translate(AXIS_Y, y); }

void SceneState::setTextContrast(int row, double contrast) {
  data_->menuTexts[row]->style().contrast = static_cast<float>(contrast);
}

void StartMenuFadeIn::enter(Automaton* machine) {
  automaton_ = machine;
  elapsed_ = 0.0;
  setLogoY(data_->logoBaseY - 0.1f);
  data_->logo->contrast = 0.0f;
  // LogoFadeIn answers false here, so the walls stay lit on the way back from the options.
  if (fadesBackground()) data_->background->contrast = 0.0f;
  context_->audio->playBackgroundMusic(Sounds::MAIN_THEME, 1.0f);
  for (int row = 0; row < 4; ++row) setTextContrast(row, 0.0);
}

void StartMenuFadeIn::update(double dt) {
  elapsed_ += dt;
  const float u = static_cast<float>(FrontEnd::Smootherstep(elapsed_ * 0.5));
  // Rises from 0.1 below the base height; halfway, at u = 0.5, the offset is -0.05. From u = 1 on
  // it is exactly 0.
  setLogoY(data_->logoBaseY + (u < 1.0f ? u * 0.1f - 0.1f : 0.0f));
  // Brightens in steps of 0.15 every 0.3 s: at 1.0 s three steps have passed, giving 0.45, and the
  // seventh, at 2.1 s, is clamped to 1.
  const auto c = static_cast<float>(FrontEnd::Clamp01(std::floor(elapsed_ / 0.3) * 0.3 * 0.5));
  data_->logo->contrast = c;
  if (fadesBackground()) data_->background->contrast = c;
  // Row 0 starts at 1.0 s and each later row 0.2 s after the one before, in steps of 0.1. The last
  // starts at 1.6 s and so is only at about 0.9 when the fade ends.
  for (int row = 0; row < 4; ++row)
    setTextContrast(row, FrontEnd::Clamp01(std::floor((elapsed_ - 1.0 - 0.2 * row) / 0.1) * 0.1));
  if (elapsed_ >= FADE_TIME) automaton_->trigger(Event::FadeInDone);
  drawScene(dt);
}

void LogoFadeIn::enter(Automaton* machine) {
  // A row left hidden by the blinking shows again.
  for (Text* text : data_->menuTexts) text->style().visible = true;
  StartMenuFadeIn::enter(machine);
}

StartMenu::StartMenu(GameContext* context, StateGlobalData* data) : SceneState(context, data), selector_(context) {}

// Sets the final height and contrasts outright, because the fade-in can end with the last row not
// fully lit.
void StartMenu::enter(Automaton* machine) {
  automaton_ = machine;
  setLogoY(data_->logoBaseY);
  for (int row = 0; row < 4; ++row) setTextContrast(row, 1.0);
}

void StartMenu::update(double dt) {
  selector_.advance(dt);
  drawScene(dt);
  data_->versionText.update(0.0);
  Text* row = data_->menuTexts[selected_];
  const auto [x, y] = row->position();
  // Counts characters, not UTF-8 bytes, so an accented letter does not widen the selector. Five
  // characters give (5 + 0.8) * 0.5 = 2.9.
  const auto n = static_cast<float>(Utf8::ToWide(row->toString()).size());
  const auto length = static_cast<float>(row->length());
  selector_.render(x - length * 0.5f * 0.5f - 0.25f, y + 0.3f, (n + 0.8f) * 0.5f);
}

void StartMenu::actionKeyPressed(GuiAction action) {
  switch (action) {
  case GuiAction::Up: tryPrevAlternative(); break;
  case GuiAction::Down: tryNextAlternative(); break;
  case GuiAction::Ok: selectAlternative(); break;
  default: break;
  }
}

// The selection stops at the first and last row instead of wrapping round; a step past the end
// only plays the refusal sound.
void StartMenu::tryPrevAlternative() {
  if (selected_ > 0) {
    Sound(context_, Sounds::SELECT);
    --selected_;
  } else {
    Sound(context_, Sounds::REFUSED);
  }
}

void StartMenu::tryNextAlternative() {
  if (selected_ < 3) {
    Sound(context_, Sounds::SELECT);
    ++selected_;
  } else {
    Sound(context_, Sounds::REFUSED);
  }
}

void StartMenu::selectAlternative() {
  // Indexed by row. The enum lists credits before options, so computing the event from the row
  // number would swap the two.
  static const Event CHOICES[] = {Event::StartChosen, Event::OptionsChosen, Event::CreditsChosen, Event::ExitChosen};
  automaton_->trigger(CHOICES[selected_]);
}

// The timers are only registered here; startFade() sets them going. The blink timer restarts
// itself each 0.1 s, the done timer does not, so the choice goes out once per fade.
StartMenuFadeout::StartMenuFadeout(GameContext* context, StateGlobalData* data) : SceneState(context, data) {
  timers_.registerTimer(BLINK_TIMER, 0.1, [this] {
    data_->menuTexts[row_]->toggleVisibility();
    timers_.restart(BLINK_TIMER);
  });
  timers_.registerTimer(DONE_TIMER, FADE_TIME, [this] {
    if (deferred_) deferred_();
  });
}

void StartMenuFadeout::enter(Automaton* machine) {
  automaton_ = machine;
  EventAggregator* events = context_->events;
  // The event that led here decides which row blinks and what is published when the fade is over.
  switch (machine->lastEvent()) {
  case Event::StartChosen:
    row_ = 0;
    deferred_ = [events] { events->publish(Velkor::Event::SelectProfile{}); };
    break;
  case Event::CreditsChosen:
    row_ = 2;
    deferred_ = [events] { events->publish(Velkor::Event::ShowCredits{}); };
    break;
  case Event::ExitChosen:
    row_ = 3;
    deferred_ = [events] { events->publish(Velkor::Event::ExitGame{}); };
    break;
  default: break;
  }
  elapsed_ = 0.0;
  context_->audio->stopBackgroundMusic();
  startFade();
}

void StartMenuFadeout::startFade() {
  Sound(context_, Sounds::CONFIRM);
  timers_.restart(BLINK_TIMER);
  timers_.restart(DONE_TIMER);
}

void StartMenuFadeout::update(double dt) {
  timers_.reduceTick(dt);
  elapsed_ += dt;
  setLogoY(data_->logoBaseY + static_cast<float>(0.1 * FrontEnd::Smootherstep(elapsed_)));
  const double b = std::floor(elapsed_ / 0.3) * 0.3;
  const auto dark = static_cast<float>(FrontEnd::Fade(b));
  data_->logo->contrast = dark;
  if (fadesBackground()) data_->background->contrast = dark;
  // The chosen row fades at half the logo's pace and the others at twice that pace. At 0.7 s, b is
  // 0.6, so they use 0.3 and 1.2.
  for (int row = 0; row < 4; ++row)
    setTextContrast(row, row == row_ ? FrontEnd::Fade(b / 2.0) : FrontEnd::Fade(2.0 * b));
  drawScene(dt);
}

LogoFadeout::LogoFadeout(GameContext* context, StateGlobalData* data) : StartMenuFadeout(context, data) {
  row_ = 1;
  // Reads automaton_ when the timer fires, not now, when it is still null.
  deferred_ = [this] { automaton_->trigger(Event::FadeOutDone); };
}

// Leaves out the base class's enter(), which would stop the music; row and action are already
// fixed by the constructor.
void LogoFadeout::enter(Automaton* machine) {
  automaton_ = machine;
  elapsed_ = 0.0;
  startFade();
}

OptionsState::OptionsState(GameContext* context, StateGlobalData* data)
    : context_(context), data_(data), menu_(context, false) {}

void OptionsState::enter(Automaton* machine) {
  automaton_ = machine;
  menu_.resetUI();
}

void OptionsState::update(double dt) {
  // Only the walls are drawn behind the menu, without logo or rows.
  context_->renderer->draw(data_->background.get(), dt);
  menu_.update(dt);
}

void OptionsState::actionKeyPressed(GuiAction action) {
  // Cancel leaves only when the menu can be closed; otherwise the menu gets it like any other
  // action.
  if (action == GuiAction::Cancel && menu_.closeable()) {
    automaton_->trigger(Event::Dismiss);
    return;
  }
  menu_.actionKeyPressed(action);
}

void OptionsState::actionKeyReleased(GuiAction action) { menu_.actionKeyReleased(action); }
void OptionsState::buttonPressed(JoystickInput button) { menu_.buttonPressed(button); }
void OptionsState::keyPressed(KeyInput key) { menu_.keyPressed(key); }

IntroText::IntroText(GameContext* context) : context_(context), text_(context, Keys::Glyph::DEFAULT_FONT) {
  text_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_BLOCK_CENTER_Y | Text::ALIGN_CENTER);
  text_.write(NOTICE, 0.0f, 0.0f, 1.0f);
  // Started at construction, but time is taken off only in update(), so it does not run down
  // before the notice is current.
  timers_.registerAndStart(INTRO_TIMER, 6.0, [this] {
    if (automaton_ != nullptr) automaton_->trigger(Event::Dismiss);
  });
}

void IntroText::enter(Automaton* machine) { automaton_ = machine; }

// Keeps the timer from sending a second Dismiss after a key has already ended the notice.
void IntroText::leave() { timers_.disable(INTRO_TIMER); }

void IntroText::update(double dt) {
  timers_.reduceTick(dt);
  text_.update(dt);
}

void IntroText::actionKeyPressed(GuiAction) { automaton_->trigger(Event::Dismiss); }

} // namespace Velkor::StartScreen
