#include "frontend/startstage.h"

#include "app/eventaggregator.h"
#include "app/events.h"
#include "app/gamecontext.h"
#include "world/areafactory.h"

namespace Velkor {

StartStage::StartStage(AreaFactory* factory) : factory_(factory) {}

void StartStage::showCredits(bool, Profile*) {}

void StartStage::advance(double) {}

void StartStage::render() {}

void StartStage::guiActionKeyPressed(GuiAction action) {
  EventAggregator* events = factory_->context()->events;
  if (action == GuiAction::Start) events->publish(Event::StartGame{0});
  else if (action == GuiAction::Cancel) events->publish(Event::ExitGame{});
}

} // namespace Velkor
