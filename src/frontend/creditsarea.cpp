#include "frontend/creditsarea.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/gamecontext.h"
#include "frontend/frontendevents.h"

namespace Velkor {

CreditsArea::CreditsArea(GameContext* context, bool ending, const CreditsStats& stats)
    : context_(context), ending_(ending), stats_(stats) {}

void CreditsArea::advance(double) {}

void CreditsArea::render() {}

void CreditsArea::guiActionKeyPressed(GuiAction action) {
  if (closed_ || (action != GuiAction::Ok && action != GuiAction::Cancel && action != GuiAction::Start)) return;
  closed_ = true;
  if (ending_) context_->events->publish(Event::ShowEnding{});
  else context_->events->publish(Event::IntroMovieDone{false});
}

} // namespace Velkor
