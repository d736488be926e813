/*
 * Sets up a portal's body by whether its data names both a level and an arrival id, and publishes
 * that data when the player touches it.
 */
#include "gameplay/objects/edgeportal.h"

#include "core/eventaggregator.h"
#include "gameplay/objects/objectevents.h"
#include "render/surface.h"

namespace Velkor {

EdgePortal::EdgePortal(Surface* surface, int id, EventAggregator* events, const EdgePortalData& data)
    : InteractiveObject(id), surface_(surface), events_(events), data_(data) {
  PhysicalProperties* body = surface_->body;
  const bool leads = !data_.targetLevel.empty() && !data_.targetId.empty();
  // With either string empty, the body gets no owner and no signal, and resolves dynamic bodies
  // instead.
  body->owner = leads ? this : nullptr;
  body->signal = leads ? Physics::SIGNAL_ON : 0;
  body->resolveDynamic = !leads;
}

void EdgePortal::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (other->interactionType != Physics::PLAYER_BODY) return;
  events_->publish(Event::EdgePortalTransition{data_});
}

} // namespace Velkor
