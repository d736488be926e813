/*
 * Adapts a player to the TransitionPlayer interface, so that code working with a transition can
 * depend on that interface alone and needs no knowledge of the Player class.
 */
#pragma once

#include "render/areatransitions.h"

namespace Velkor {

class Player;

// What a room transition moves of the player, forwarded to the player.
class PlayerTransition : public TransitionPlayer {
public:
  explicit PlayerTransition(Player* player) : player_(player) {}

  PhysicalProperties* getProperty() const override;
  Vector2 position() const override;
  void setPosition(const Vector2& position) override;
  void setPositionX(float x) override;
  void setPositionY(float y) override;
  float getPositionX() const override;
  float getPositionY() const override;
  void setTranslation(const Vector2& offset) override;
  Vector2 lastKnownGroundPosition() const override;
  void setGroundPosition(float y) override;
  void moveGroundPositionBy(float dy) override;
  float getDirectionOffset() override;
  void releaseAllKeys() override;

private:
  // Borrowed, not owned: the player has to outlive this object.
  Player* player_;
};

} // namespace Velkor
