#pragma once

#include "ui/element.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

struct MapDiscoveryElementImpl;

// The areas the discovery page lists first, in its order, by key.
const std::vector<std::string>& DiscoveryAreaOrder();

// The in-game menu's page of map discovery: per area its name and share of visited rooms
// in a fixed order of areas (further areas of the map after them by key), scrolling in
// a window, and their average as the total. Shares are read from the profile each frame.
class MapDiscoveryElement : public CarouselItemElement {
public:
  MapDiscoveryElement(GameContext* context, Profile* profile);
  ~MapDiscoveryElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  // Rebuilds the title, the rows (names in the new language) and the total's label.
  void updateTexts() override;
  bool canHide() override { return true; }
  bool hasFocus() const override { return false; }
  // Only the window frame follows a slide.
  void updateStatic(double dt) override;
  void setTransformation(const Vector2& v) override;
  void setTransformationOffset(const Vector2& v) override;

private:
  std::unique_ptr<MapDiscoveryElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
