/*
 * Offers the player a preferred camera height for as long as their body touches the zone. The
 * height is worked out once at construction and handed over on each contact, until an event
 * switches the zone off for good.
 */
#include "gameplay/objects/camsnap.h"

#include "gameplay/player/playerpresence.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"

namespace Velkor {

CamSnap::CamSnap(Surface* surface, int id, EventAggregator* events, PlayerPresence* player)
    : InteractiveObject(id), events_(events), surface_(surface), player_(player),
      snapY_(GridCoordSystem::TranslateGridToNdc({0.0f, surface->cameraSnapHeight, 0.0f, 0.0f, 0.0f}).y) {
  PhysicalProperties* body = surface_->body;
  body->gravity = false;
  body->affectedByDynamicStoppers = false;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->signal = Physics::SIGNAL_ON;
  body->owner = this;
  events_->subscribe<Event::DisableCamSnaps>(this);
}

CamSnap::~CamSnap() { events_->unsubscribe<Event::DisableCamSnaps>(this); }

void CamSnap::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (!enabled_ || player_ == nullptr || other->interactionType != Physics::PLAYER_BODY) return;
  // Half the player's height is added to the row: a height of 0.2 and a snapY_ of -0.3 give -0.2.
  player_->setPreferredCamSnap(player_->getBoundingBox().height * 0.5f + snapY_);
}

void CamSnap::handle(const Event::DisableCamSnaps&) { enabled_ = false; }

} // namespace Velkor
