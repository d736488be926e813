#include "frontend/startstage.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/gamecontext.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "world/areafactory.h"

namespace Velkor {

StartStage::StartStage(AreaFactory* factory)
    : factory_(factory), title_(factory->context(), Keys::Glyph::DEFAULT_FONT),
      prompt_(factory->context(), Keys::Glyph::SMALL_GUI_FONT) {
  const I18n* i18n = factory->context()->i18n;
  title_.align(Text::ALIGN_BLOCK_CENTER_X);
  title_.write(i18n->t("main-menu.title"), 0.0f, 2.0f, 1.0f);
  prompt_.align(Text::ALIGN_BLOCK_CENTER_X);
  prompt_.write(i18n->t("main-menu.press-start") + "\n" + i18n->t("main-menu.quit"), 0.0f, -1.0f, 1.0f);
}

void StartStage::showCredits(bool, Profile*) {}

void StartStage::advance(double dt) { dt_ = dt; }

void StartStage::render() {
  title_.update(dt_);
  prompt_.update(dt_);
}

void StartStage::guiActionKeyPressed(GuiAction action) {
  EventAggregator* events = factory_->context()->events;
  if (action == GuiAction::Start) events->publish(Event::StartGame{0});
  else if (action == GuiAction::Cancel) events->publish(Event::ExitGame{});
}

} // namespace Velkor
