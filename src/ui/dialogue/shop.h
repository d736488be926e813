#pragma once

#include "resources/dialogscript.h"
#include "ui/element.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

class ScriptedShopContainer;
struct ShopImpl;

// The vendor: the merchant's greeting with a menu of shop, bank and leave; the shop's
// grid of goods or the bank's slider replace the greeting from the frame after they are
// chosen. Cancel closes the whole vendor from every state (there is no way back to the
// greeting); a transfer done in the bank closes it at the next frame. It owns the goods
// for its whole life. Blocks the game; input after it closed is ignored.
class Shop : public DisposableElement {
public:
  // Plays the opening sound at once, also when queued behind another element.
  // std::out_of_range when the pack lacks a portrait layer.
  Shop(GameContext* context, TradingPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
       const std::vector<IO::DialogPiece>& pieces, std::vector<std::unique_ptr<ScriptedShopContainer>> items);
  ~Shop() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

  // The sub-screen shown now: the greeting, the grid or the bank.
  DisposableElement* current() const;

private:
  std::unique_ptr<ShopImpl> impl_;
};

} // namespace UI
} // namespace Velkor
