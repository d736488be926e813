#pragma once

#include "core/vec.h"

#include <string>

namespace Velkor {

class Profile;

namespace UI {

// What the map screens read of the player: its save slot, its room, where it stands in
// that room (fractions of the room's camera bounds) and where it was last drawn on screen.
class MapPlayer {
public:
  virtual ~MapPlayer() = default;
  virtual Profile* getProfile() const = 0;
  virtual std::string currentlyIn() const = 0;
  virtual float levelTraversalInX() const = 0;
  virtual float levelTraversalInY() const = 0;
  // Screen coordinates.
  virtual Point screenCoords() const = 0;
};

} // namespace UI
} // namespace Velkor
