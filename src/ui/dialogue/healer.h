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

struct HealerImpl;

// The healer: a greeting typed out above the player's portrait and three options. An
// accepted heal takes its price and publishes the script event "hm-heal-player"
// {points, boost}; the scripts heal. A refusal plays sound 34 and types line 2 of the
// first piece (nothing to do) or line 1 (too poor) instead. Blocks the game.
class Healer : public DisposableElement {
public:
  // Plays the opening sound. std::out_of_range when the pack lacks a portrait layer, the
  // HUD icons or the arrow.
  Healer(GameContext* context, TradingPlayer* player,
         const std::unordered_map<std::string, IO::ActorDetails>& actors, const std::vector<IO::DialogPiece>& pieces,
         int pricePerPoint);
  ~Healer() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return true; }
  bool isDisposed() const override;

private:
  std::unique_ptr<HealerImpl> impl_;
};

} // namespace UI
} // namespace Velkor
