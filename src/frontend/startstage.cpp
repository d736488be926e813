/*
 * Shows a single title screen and turns two actions into game events. The constructor lays out
 * everything once; after that advance() only stores the frame time and render() draws with it.
 * Start and cancel are published as events, so the stage itself neither begins nor ends the game.
 */
#include "frontend/startstage.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/gamecontext.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "world/areafactory.h"

namespace Velkor {

namespace {
const std::string TITLE_PICTURE = "RESOURCES\\BACKDROP\\TITLE";
}

StartStage::StartStage(AreaFactory* factory)
    : factory_(factory), title_(factory->context(), Keys::Glyph::DEFAULT_FONT),
      begin_(factory->context(), Keys::Glyph::SMALL_GUI_FONT), quit_(factory->context(), Keys::Glyph::SMALL_GUI_FONT) {
  GameContext* context = factory->context();
  // The picture is optional content: without it the title stands on black.
  if (const auto picture = context->resources.find(TITLE_PICTURE); picture != context->resources.end()) {
    // Stays null when the picture is not found, which render() checks before drawing.
    backdrop_.reset(context->composer->create(picture->second, nullptr));
    backdrop_->translate(-1.0f, 1.0f, 0.0f);
    backdrop_->scale(1.0f, 1.0f);
  }
  const I18n* i18n = context->i18n;
  const auto centred = [](Text& text, const std::string& line, float y) {
    text.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
    text.write(line, 0.0f, y, 1.0f);
  };
  centred(title_, i18n->t("main-menu.title"), 2.0f);
  // A row of its own for each prompt: button glyphs stand taller than the small font.
  centred(begin_, i18n->t("main-menu.press-start"), -1.0f);
  centred(quit_, i18n->t("main-menu.quit"), -2.5f);
}

StartStage::~StartStage() = default;

// Does nothing with a request for the credits; the title simply stays up.
void StartStage::showCredits(bool, Profile*) {}

// Kept for render(), which takes no time of its own but has to pass one to the renderer and the
// texts.
void StartStage::advance(double dt) { dt_ = dt; }

void StartStage::render() {
  if (backdrop_) factory_->context()->renderer->draw(backdrop_.get(), dt_);
  title_.update(dt_);
  begin_.update(dt_);
  quit_.update(dt_);
}

void StartStage::guiActionKeyPressed(GuiAction action) {
  EventAggregator* events = factory_->context()->events;
  // Slot 0 is the first slot. Actions other than start and cancel are ignored.
  if (action == GuiAction::Start) events->publish(Event::StartGame{0});
  else if (action == GuiAction::Cancel) events->publish(Event::ExitGame{});
}

} // namespace Velkor
