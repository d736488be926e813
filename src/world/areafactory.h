#pragma once

#include "core/area.h"

#include <memory>
#include <string>

namespace Velkor {

class Camera;
struct CreditsStats;
class EventAggregator;
class MiniMapScreen;
class PlayableArea;
class Player;
struct GameContext;
namespace UI {
class MessagePump;
}

// The one place where rooms and front-end screens are made. It holds nothing but the service record, so every
// room it builds is new, owned by the caller and shares nothing with another.
class AreaFactory {
public:
  explicit AreaFactory(GameContext* context) : context_(context) {}

  // The live room of level, read in the state the player's profile records for it. The
  // room records the visit through arrivalPortalId and, with startMusic, plays its track.
  // A level file that is missing or damaged, or a room that fails to build, throws; the
  // loaded layout is freed on the way out.
  std::unique_ptr<PlayableArea> create(const std::string& level, const std::string& arrivalPortalId, Camera* camera,
                                       Player* player, UI::MessagePump* pump, MiniMapScreen* miniMap,
                                       bool startMusic) const;
  // The front-end screens: splash logos, title, save slots and credits.
  std::unique_ptr<Area> createIntro() const;
  std::unique_ptr<Area> createStartMenu(bool showIntroText) const;
  std::unique_ptr<Area> createProfileMenu() const;
  std::unique_ptr<Area> createCredits(bool ending, const CreditsStats& stats) const;
  EventAggregator* getEventAggregator() const;

private:
  GameContext* context_;
};

} // namespace Velkor
