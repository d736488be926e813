/*
 * Runs the screens outside a game through two slots. The event handlers and showCredits build the
 * requested screen into pending_, and the next advance moves it into current_, which receives
 * input and drawing until then. A second request before that advance replaces the first.
 */
#include "game/startstage.h"

#include "profile/creditsstats.h"
#include "world/areafactory.h"

namespace Velkor {

StartStage::StartStage(AreaFactory* factory) : factory_(factory) {
  EventAggregator* events = factory_->getEventAggregator();
  events->subscribe<Event::IntroMovieDone>(this);
  events->subscribe<Event::SelectProfile>(this);
  events->subscribe<Event::ShowCredits>(this);
  current_ = factory_->createIntro();
}

StartStage::~StartStage() {
  // Unsubscribing comes first, so an event published while the screens are torn down no longer
  // reaches this stage.
  EventAggregator* events = factory_->getEventAggregator();
  events->unsubscribe<Event::IntroMovieDone>(this);
  events->unsubscribe<Event::SelectProfile>(this);
  events->unsubscribe<Event::ShowCredits>(this);
  current_.reset();
  pending_.reset();
}

void StartStage::advance(double dt) {
  if (pending_) {
    // A request can come from inside the current screen's own call, where destroying it would pull
    // the object from under running code. The exchange empties pending_ and installs the new
    // screen before the old destructor runs.
    std::unique_ptr<Area> old = std::exchange(current_, std::move(pending_));
    old.reset();
  }
  current_->advance(dt);
}

void StartStage::render() { current_->render(); }

void StartStage::onKeyPressed(KeyInput key) {
  if (current_) current_->onKeyPressed(key);
}

void StartStage::guiActionKeyPressed(GuiAction action) {
  if (current_) current_->guiActionKeyPressed(action);
}

void StartStage::guiActionKeyReleased(GuiAction action) {
  if (current_) current_->guiActionKeyReleased(action);
}

void StartStage::guiActionKeyRepeated(GuiAction action) {
  if (current_) current_->guiActionKeyRepeated(action);
}

void StartStage::onButtonPressed(JoystickInput button) {
  if (current_) current_->onButtonPressed(button);
}

void StartStage::handle(const Event::IntroMovieDone& event) { pending_ = factory_->createStartMenu(event.showIntro); }

void StartStage::handle(const Event::SelectProfile&) { pending_ = factory_->createProfileMenu(); }

void StartStage::handle(const Event::ShowCredits&) { showCredits(false, nullptr); }

void StartStage::showCredits(bool ending, Profile* profile) {
  pending_ = factory_->createCredits(ending, CreditsStats(profile));
}

} // namespace Velkor
