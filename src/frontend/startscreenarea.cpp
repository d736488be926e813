/*
 * Builds the title scene once and hands it to seven state objects that share it through one
 * StateGlobalData. The constructor places the pictures and texts first, then creates the states
 * with a pointer to that data, and last joins them in the automaton's transition table. From then
 * on each frame and each input goes straight to the automaton, whose current state moves, draws
 * and reacts. A language change rewrites the texts in place, so the pointers the states use stay
 * good.
 */
#include "frontend/startscreenarea.h"

#include "core/gamecontext.h"
#include "resources/frontendkeys.h"
#include "frontend/frontendmath.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "resources/i18n.h"

namespace Velkor::StartScreen {

namespace {

const std::string VERSION = "1.3.27";
// The order fixes the row numbers used elsewhere: StartMenu picks its event by row, and the
// fade-outs blink row 0, 1, 2 or 3 for start, options, credits or exit.
const char* const ROW_KEYS[4] = {"main-menu.start", "main-menu.options", "main-menu.credits", "main-menu.exit"};

} // namespace

StartScreenArea::StartScreenArea(GameContext* context, bool showIntroText)
    : context_(context), data_(context),
      menuTexts_{Text(context, Keys::Glyph::DEFAULT_FONT), Text(context, Keys::Glyph::DEFAULT_FONT),
                 Text(context, Keys::Glyph::DEFAULT_FONT), Text(context, Keys::Glyph::DEFAULT_FONT)} {
  data_.background.reset(FrontEnd::MakeSurface(context, Keys::StartMenu::WALLS));
  // Just behind the logo, which is drawn first: at equal depth the logo's clear corners
  // would hide the walls.
  data_.background->translate(-1.0f, 1.0f, -0.1f);
  data_.logo.reset(FrontEnd::MakeSurface(context, Keys::StartMenu::DUSKSPIRE_LOGO));
  FrontEnd::ScaleToOneFrame(data_.logo.get());
  data_.logo->translateGrid(-7.0f, 6.0f, 0.0f);
  // Read only after the logo has been scaled and placed, because the states set its height as an
  // offset from this value.
  data_.logoBaseY = data_.logo->translation(AXIS_Y);
  updateTexts();
  // The shared data borrows these texts; the array is a member of the area, so the addresses hold
  // as long as the area does.
  for (size_t row = 0; row < menuTexts_.size(); ++row) data_.menuTexts[row] = &menuTexts_[row];
  data_.versionText.write("version " + VERSION, -8.5f, -7.5f, 1.0f);
  // Set once: no fade touches the version text, and only StartMenu draws it.
  data_.versionText.style().contrast = 0.3f;

  introText_ = std::make_unique<IntroText>(context);
  fadeIn_ = std::make_unique<StartMenuFadeIn>(context, &data_);
  startMenu_ = std::make_unique<StartMenu>(context, &data_);
  fadeOut_ = std::make_unique<StartMenuFadeout>(context, &data_);
  logoFadeOut_ = std::make_unique<LogoFadeout>(context, &data_);
  options_ = std::make_unique<OptionsState>(context, &data_);
  logoFadeIn_ = std::make_unique<LogoFadeIn>(context, &data_);

  using E = Event;
  Automaton::Table table;
  table.emplace(State::IntroText, std::make_pair(Automaton::Edges{{E::Dismiss, State::StartMenuFadeIn}},
                                                 static_cast<Automaton::State*>(introText_.get())));
  table.emplace(State::StartMenuFadeIn,
                std::make_pair(Automaton::Edges{{E::FadeInDone, State::StartMenu}}, fadeIn_.get()));
  table.emplace(State::LogoFadeIn,
                std::make_pair(Automaton::Edges{{E::FadeInDone, State::StartMenu}}, logoFadeIn_.get()));
  // Start, credits and exit share one fade-out, which asks the automaton for its last event to
  // tell them apart. Options has its own path, out through LogoFadeout and back through
  // LogoFadeIn.
  table.emplace(State::StartMenu, std::make_pair(Automaton::Edges{{E::StartChosen, State::StartMenuFadeout},
                                                                  {E::OptionsChosen, State::LogoFadeout},
                                                                  {E::CreditsChosen, State::StartMenuFadeout},
                                                                  {E::ExitChosen, State::StartMenuFadeout}},
                                                 startMenu_.get()));
  // No edges: this state ends by publishing an event to the rest of the game, not by moving to
  // another state.
  table.emplace(State::StartMenuFadeout, std::make_pair(Automaton::Edges{}, fadeOut_.get()));
  table.emplace(State::LogoFadeout,
                std::make_pair(Automaton::Edges{{E::FadeOutDone, State::OptionsState}}, logoFadeOut_.get()));
  table.emplace(State::OptionsState,
                std::make_pair(Automaton::Edges{{E::Dismiss, State::LogoFadeIn}}, options_.get()));
  automaton_ = std::make_unique<Automaton>(std::move(table),
                                           showIntroText ? State::IntroText : State::StartMenuFadeIn);
  context_->events->subscribe<Velkor::Event::LanguageChanged>(this);
}

StartScreenArea::~StartScreenArea() {
  // Done before the states go, since handle() reaches into options_.
  context_->events->unsubscribe<Velkor::Event::LanguageChanged>(this);
  options_.reset();
  logoFadeIn_.reset();
  logoFadeOut_.reset();
  fadeOut_.reset();
  startMenu_.reset();
  fadeIn_.reset();
  introText_.reset();
}

// Runs at construction and again after each language change. Rows sit one unit apart, from -2 for
// start down to -5 for exit.
void StartScreenArea::updateTexts() {
  const I18n* i18n = context_->i18n;
  for (size_t row = 0; row < menuTexts_.size(); ++row) {
    menuTexts_[row].align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
    menuTexts_[row].write(i18n->t(ROW_KEYS[row]), 0.0f, -2.0f - static_cast<float>(row), 1.0f);
  }
}

void StartScreenArea::handle(const Velkor::Event::LanguageChanged&) {
  options_->menu().updateTexts();
  updateTexts();
}

void StartScreenArea::advance(double dt) { automaton_->update(dt); }
// Empty because the states draw inside their update, which advance() drives.
void StartScreenArea::render() {}
void StartScreenArea::guiActionKeyPressed(GuiAction action) { automaton_->actionKeyPressed(action); }
// A repeat counts as a fresh press, so holding Down keeps walking through the rows.
void StartScreenArea::guiActionKeyRepeated(GuiAction action) { automaton_->actionKeyPressed(action); }
void StartScreenArea::guiActionKeyReleased(GuiAction action) { automaton_->actionKeyReleased(action); }
void StartScreenArea::onButtonPressed(JoystickInput button) { automaton_->buttonPressed(button); }
void StartScreenArea::onKeyPressed(KeyInput key) { automaton_->keyPressed(key); }

} // namespace Velkor::StartScreen
