#pragma once

#include "ui/element.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

class ScriptedShopContainer;
struct ShopItemImpl;
struct ShopSubUIImpl;

// One good on the shop's grid: its icon (the normal look while it can be bought, the
// other look otherwise) and its price below it, hidden once sold out. Every frame asks the
// good's script again. Ok buys: the price is read once at that moment, checked and
// charged; a refusal plays sound 34.
class ShopItem : public MatrixElement {
public:
  // std::out_of_range when the pack lacks the shop's icon sheet.
  ShopItem(GameContext* context, TradingPlayer* player, ScriptedShopContainer* item, const Vector2& position);
  ~ShopItem() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool hasFocus() const override { return false; }
  Vector2 gridPosition() override;

  // As last read from the script.
  bool soldOut() const;
  std::optional<int> price() const;
  ScriptedShopContainer* item() const;

private:
  std::unique_ptr<ShopItemImpl> impl_;
};

// The shop's window: the goods on a grid four to a row with the selection frame, the
// selected good's title and description beside them, and a help line. It never ends by
// itself; the vendor screen closes it. Without goods it shows an empty window and ok does
// nothing.
class ShopSubUI : public DisposableElement {
public:
  // Plays the opening sound. The goods must outlive the grid.
  ShopSubUI(GameContext* context, TradingPlayer* player,
            const std::vector<std::unique_ptr<ScriptedShopContainer>>& items);
  ~ShopSubUI() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return false; }
  bool isDisposed() const override { return false; }

private:
  std::unique_ptr<ShopSubUIImpl> impl_;
};

} // namespace UI
} // namespace Velkor
