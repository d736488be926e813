/*
 * Plays the credits as a list of sections, one at a time, driven by a small state machine that
 * fades them in and out. The constructor builds the list from a title page, the page table and a
 * closing section chosen by whether the game was completed. advance both moves the clock and draws
 * the current section. Leaving is up to the key handler, which publishes an event for it.
 */
#include "frontend/creditsarea.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/collectorsection.h"
#include "frontend/creditssection.h"
#include "frontend/frontendevents.h"
#include "resources/frontendkeys.h"
#include "resources/i18n.h"

namespace Velkor {

namespace {

const std::string TITLE = "Duskspire";

// The people behind the game, and the libraries it is built on.
struct Page {
  const char* title;  // a translation key
  std::vector<std::string> lines;
};

// The translations are needed here for a heading that stands among the names; page titles stay
// keys until the constructor translates them.
std::vector<Page> Pages(const I18n& i18n) {
  return {
      {"main-menu.credits.programming", {"Arvid Lindqvist-Maro", "Noor Tessaly"}},
      {"main-menu.credits.music-and-sfx", {"Henrike Voss-Amadi"}},
      {"main-menu.credits.sprite-artists",
       {"Kasimir Ollonberg", "", "~ " + i18n.t("main-menu.credits.additional-sprites") + " ~", "Ylva Brandtmoor"}},
      {"main-menu.credits.concept-art", {"Teodora Quellin"}},
      {"main-menu.credits.marketing-and-operations", {"Josefin Radl", "Marten Okonkwo-Sile"}},
      {"main-menu.credits.translation", {"Liselott Vanterpool"}},
      // Two names a line, the second ending at the fortieth character: two columns once centred.
      {"main-menu.credits.beta-testers",
       {"Ebba Strandh                Oswin Carrow", "Pia Haldorsen              Idris Fenwell",
        "Rune Malcher            Saga Oberlind-Ek", "Tilde Varga                  Nils Quarre",
        "Konrad Emsby                 Vera Lindow", "Ulrike Sand                  Ossian Brek"}},
      {"main-menu.credits.open-source", {"Boost", "GLFW", "GLM", "LuaJIT", "OpenAL Soft and Ogg Vorbis", "STB", "zlib"}},
  };
}

} // namespace

// After the game, skippable_ starts false and only the callback of the statistics section sets it.
CreditsArea::CreditsArea(GameContext* context, bool ending, const CreditsStats& stats)
    : context_(context), music_(ending ? Sounds::THANKS_FOR_PLAYING : Sounds::CREDITS), ending_(ending),
      skippable_(!ending), stats_(stats) {
  const I18n& i18n = *context->i18n;
  sections_.push_back(std::make_unique<TextSection>(
      context, TITLE, std::vector<std::string>{i18n.t("main-menu.credits.by-quorv")}));
  for (const Page& page : Pages(i18n))
    sections_.push_back(std::make_unique<TextSection>(context, i18n.t(page.title), page.lines));
  if (ending) {
    auto statistics = std::make_unique<CollectorSection>(context, stats_);
    statistics->onDone([this] {
      skippable_ = true;
      Log::Write(Log::debug, "End credits: ok goes on to the ending");
    });
    sections_.push_back(std::move(statistics));
  } else {
    sections_.push_back(std::make_unique<LogoSection>(context, Keys::StartMenu::DUSKSPIRE_LOGO, -7.0f, 4.0f));
  }
  context->audio->playBackgroundMusic(music_, 1.0f);
}

CreditsArea::~CreditsArea() = default;

// At a speed of 1.5 a fade takes about 0.67 seconds, so a page lasts roughly 7.3 seconds with its
// dark and shown times.
void CreditsArea::advance(double dt) {
  switch (state_) {
  case 0:
    clock_ += dt;
    if (clock_ >= delay_) state_ = 1;
    break;
  case 1:
    if (fade_ >= 1.0f) {
      fade_ = 1.0f;
      clock_ = 0.0;
      state_ = 2;
    } else {
      fade_ += speed_ * static_cast<float>(dt);
    }
    break;
  case 2:
    clock_ += dt;
    // The last page never leaves this state: with ten sections and index 9, 9 + 1 < 10 fails.
    if (clock_ >= showTime_ && index_ + 1 < sections_.size()) state_ = 3;
    break;
  case 3:
    if (fade_ <= 0.0f) {
      fade_ = 0.0f;
      clock_ = 0.0;
      state_ = 0;
      // The page changes only once the fade has reached zero, so the swap happens in the dark.
      ++index_;
    } else {
      fade_ -= speed_ * static_cast<float>(dt);
    }
    break;
  default: break;
  }
  // Runs in the dark state too. The statistics page ignores the fade value, so its clock already
  // runs during the two dark seconds.
  if (index_ < sections_.size()) sections_[index_]->render(dt, fade_);
}

// Empty because advance has already drawn the section.
void CreditsArea::render() {}

void CreditsArea::guiActionKeyPressed(GuiAction action) {
  // Until skippable_ is set, even the three accepted actions do nothing.
  if (!skippable_ || (action != GuiAction::Ok && action != GuiAction::Cancel && action != GuiAction::Start)) return;
  if (ending_) context_->events->publish(Event::ShowEnding{});
  else context_->events->publish(Event::IntroMovieDone{false});
}

} // namespace Velkor
