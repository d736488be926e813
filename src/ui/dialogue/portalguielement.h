#pragma once

#include "ui/element.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

// One destination of the travel picker: the portal's name (which names its area and its
// lock in the profile) and the level passed on with the choice.
struct PortalGuiData {
  PortalGuiData(const std::string& name_, const std::string& level_) : name(name_), level(level_) {}
  std::string name;
  std::string level;
};

struct PortalGuiElementImpl;

// The travel portals' destination menu: each destination under its area's name, or
// "~ ??? ~" in grey while its portal is locked in the profile. Choosing an unlocked one
// stops the music and publishes the script event "portal-travel" {name, level}; the
// scripts do the travelling. A locked one is refused and the menu stays. Cancel tells
// the player's script "cancel". Blocks the game; input after the menu closed is ignored.
class PortalGuiElement : public DisposableElement {
public:
  // std::out_of_range for a destination whose name is not a known portal.
  PortalGuiElement(GameContext* context, TradingPlayer* player, std::vector<PortalGuiData> destinations);
  ~PortalGuiElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

  // The text key of the area a portal leads to; null for a name no portal has.
  static const std::string* AreaKey(const std::string& portal);

private:
  std::unique_ptr<PortalGuiElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
