#pragma once

#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/lorescroller.h"

#include <map>
#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// The detail pane of an equipment cell: the item's name, its icon, a two-column list of
// stats and scrolling lore. It keeps only what its cell told it last; the cell sets it
// every frame.
class InfoPane : public Element {
public:
  InfoPane(InventoryPlayer* player, GameContext* context, float x, float y, float width);
  ~InfoPane() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  void setHeader(std::string key);
  void setIcon(std::string track);
  void setLore(std::string key);
  // One value per label key; labels, once set, stay.
  void setStat(const std::string& label, std::string value);

  const Text& headerText() const { return headerText_; }
  const Text& statNames() const { return statNames_; }
  const Text& statValues() const { return statValues_; }
  const LoreScroller& lore() const { return lore_; }

private:
  InventoryPlayer* player_;
  GameContext* context_;
  Text headerText_;
  Text statNames_;
  Text statValues_;
  LoreScroller lore_;
  std::unique_ptr<Surface> icon_;
  float x_, y_, width_;
  std::string header_;
  std::string iconTrack_;
  std::map<std::string, std::string> stats_;
};

} // namespace UI
} // namespace Velkor
