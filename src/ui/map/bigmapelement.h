#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class MapPlayer;
struct BigMapElementImpl;

// The full-screen world map over the frozen room: the map view centred on the player, a
// crosshair that picks the room under it, the picked room's area and discovery share,
// corner brackets around it and button hints. Arrows pan, l1 and r1 zoom, generic_1
// switches the layer, generic_3 the icons, generic_4 opens the legend, ok marks or
// unmarks the picked room, cancel and back close (a legend first).
class BigMapElement : public InGameGUIElement {
public:
  BigMapElement(GameContext* context, MapPlayer* player);
  ~BigMapElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  // Takes a fresh snapshot of the discovery shares.
  void show() override;
  // Closes with the zoom, layer and pan reset; an open legend stays open.
  void hide() override;
  bool isHidden() override;

private:
  std::unique_ptr<BigMapElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
