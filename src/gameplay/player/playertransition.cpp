/*
 * Every method makes the call of the same name on player_ and returns its result unchanged.
 * Nothing is cached or checked here, so each read asks the player afresh, and player_ must point
 * to a live player before any of them is called.
 */
#include "gameplay/player/playertransition.h"

#include "gameplay/player/player.h"

namespace Velkor {

// Hands on the very pointer the player returns, so callers must be ready for whatever it gives.
PhysicalProperties* PlayerTransition::getProperty() const { return player_->getProperty(); }

Vector2 PlayerTransition::position() const { return player_->position(); }

void PlayerTransition::setPosition(const Vector2& position) { player_->setPosition(position); }

void PlayerTransition::setPositionX(float x) { player_->setPositionX(x); }

void PlayerTransition::setPositionY(float y) { player_->setPositionY(y); }

float PlayerTransition::getPositionX() const { return player_->getPositionX(); }

float PlayerTransition::getPositionY() const { return player_->getPositionY(); }

void PlayerTransition::setTranslation(const Vector2& offset) { player_->setTranslation(offset); }

Vector2 PlayerTransition::lastKnownGroundPosition() const { return player_->lastKnownGroundPosition(); }

void PlayerTransition::setGroundPosition(float y) { player_->setGroundPosition(y); }

void PlayerTransition::moveGroundPositionBy(float dy) { player_->moveGroundPositionBy(dy); }

float PlayerTransition::getDirectionOffset() { return player_->getDirectionOffset(); }

void PlayerTransition::releaseAllKeys() { player_->releaseAllKeys(); }

} // namespace Velkor
