/*
 * Passes each question of the map screens on to the object behind player_ at the time of the call,
 * so no answer is cached here.
 */
#include "ui/map/mapplayer.h"

#include "gameplay/player/player.h"

namespace Velkor::UI {

Profile* PlayerOnMap::getProfile() const { return player_->getProfile(); }
std::string PlayerOnMap::currentlyIn() const { return player_->currentlyIn(); }
float PlayerOnMap::levelTraversalInX() const { return player_->levelTraversalInX(); }
float PlayerOnMap::levelTraversalInY() const { return player_->levelTraversalInY(); }
Point PlayerOnMap::screenCoords() const { return player_->screenCoords(); }

} // namespace Velkor::UI
