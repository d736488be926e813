#pragma once

#include "resources/dialogscript.h"
#include "ui/element.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

struct ShopEntryImpl;

// The vendor's greeting: the merchant's portrait and name, the first line of the first
// piece typed out with the merchant's voice (it never moves on: ok belongs to the
// menu), the player's portrait and the entry menu. Driven by the vendor screen, which
// replaces it; it neither blocks nor ends by itself.
class ShopEntry : public DisposableElement {
public:
  // Plays the opening sound. std::out_of_range when the pack lacks a portrait layer.
  ShopEntry(GameContext* context, TradingPlayer* player,
            const std::unordered_map<std::string, IO::ActorDetails>& actors,
            const std::vector<IO::DialogPiece>& pieces);
  ~ShopEntry() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return false; }
  bool isDisposed() const override { return false; }
  // The entry menu's handler: the chosen entry's index.
  void onSelection(std::function<void(unsigned)> handler);

private:
  std::unique_ptr<ShopEntryImpl> impl_;
};

} // namespace UI
} // namespace Velkor
