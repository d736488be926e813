#pragma once

#include "core/vec.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class MapPlayer;
struct MiniMapImpl;

// The small map in the upper right corner of the running game: the rooms around the
// player at half size in a framed window, fading while the player walks under it. The
// player's choice to show it is kept in the user settings; the game withholds it during
// boss fights. Its last drawing gives the player's place on the map.
class MiniMap {
public:
  MiniMap(GameContext* context, MapPlayer* player);
  ~MiniMap();
  MiniMap(const MiniMap&) = delete;
  MiniMap& operator=(const MiniMap&) = delete;

  // Draws when shown and available; staticOnly (during a room change) keeps the rooms
  // as last drawn.
  void update(double dt, bool staticOnly);
  // Shows or hides it, with sound 20, and saves the choice; nothing while unavailable.
  void toggleVisibility();
  void available(bool on);
  // The player's map point as the last drawing found it (x negated): where a death is kept.
  Point playerMapCoordinates() const;

private:
  std::unique_ptr<MiniMapImpl> impl_;
};

} // namespace UI
} // namespace Velkor
