/*
 * Lets the player pick one of three options and turns the pick into numbers for the owner. The
 * menu moves the arrow; ok reads the player's health afresh and passes points, price and boost to
 * the callback, without changing gold or health here. The list stays open after a callback unless
 * the owner calls closeInterface, so a refused choice can be followed by another. Closing only
 * sets a flag, which stops further presses but not the drawing.
 */
#include "ui/dialogue/healerselectionlist.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/dialogue/textmenu.h"
#include "ui/dialogue/tradingplayer.h"
#include "ui/guisurface.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Velkor::UI {

namespace {

enum Row : size_t { HEAL_AND_BOOST = 0, HEAL = 1, LEAVE = 2 };

// The first line stays empty: the options stand on lines 1 to 3 (each of the first two
// translations ends in a line break).
std::string Options(const I18n& i18n) {
  return "\n" + i18n.t("healer.options.heal_and_boost") + i18n.t("healer.options.heal") +
         i18n.t("healer.options.leave");
}

std::unique_ptr<Surface> Coin(GameContext* context, float x, float y) {
  std::unique_ptr<Surface> coin = MakeGuiSurface(context, Keys::Hud::HUD_ELEMS);
  if (coin->animation) coin->animation->setTrack("coin", false, true, false);
  coin->translateGrid(x, y, 1.0f);
  return coin;
}

} // namespace

struct HealerSelectionListImpl {
  GameContext* ctx;
  TradingPlayer* player;
  int pricePerPoint;
  std::function<void(int, int, bool)> onChoice;
  TextMenu menu;
  Text boostPriceText;
  Text healPriceText;
  std::unique_ptr<Surface> boostCoin;
  std::unique_ptr<Surface> healCoin;
  bool disposed = false;

  HealerSelectionListImpl(GameContext* context, TradingPlayer* player_, int price,
                          std::function<void(int, int, bool)> choice)
      : ctx(context),
        player(player_),
        pricePerPoint(price),
        onChoice(std::move(choice)),
        menu(context, Options(*context->i18n), -4.75f, -1.25f, -5.6f, -1.0f),
        boostPriceText(context, Keys::Glyph::DEFAULT_FONT),
        healPriceText(context, Keys::Glyph::DEFAULT_FONT),
        // The options' texts belong to the content, which keeps them short of the coins.
        boostCoin(Coin(context, 3.0f, -2.0f)),
        healCoin(Coin(context, 3.0f, -3.0f)) {
    const PlayerStats stats = player->stats();
    boostPriceText.write("x " + std::to_string(HealerSelectionList::BoostPrice(stats.maxHitPoints,
                                                                                stats.tempHitPoints, pricePerPoint)),
                         4.5f, -2.25f, 1.0f);
    // Matches the price of 0 that ok passes for a plain heal.
    healPriceText.write("x 0", 4.5f, -3.25f, 1.0f);
  }
};

int HealerSelectionList::BoostPrice(int maxHitPoints, int tempHitPoints, int pricePerPoint) {
  // Worked in 64 bits, where the difference of two ints times a third still fits. With 10
  // maxHitPoints, 4 tempHitPoints and 3 per point the price is 18; with 12 tempHitPoints the
  // product is -6 and the clamp gives 0.
  const int64_t price = (static_cast<int64_t>(maxHitPoints) - tempHitPoints) * pricePerPoint;
  return static_cast<int>(std::clamp<int64_t>(price, 0, INT_MAX));
}

HealerSelectionList::HealerSelectionList(GameContext* context, TradingPlayer* player, int pricePerPoint,
                                         std::function<void(int, int, bool)> onChoice)
    : impl_(std::make_unique<HealerSelectionListImpl>(context, player, pricePerPoint, std::move(onChoice))) {}

HealerSelectionList::~HealerSelectionList() = default;

void HealerSelectionList::update(double dt) {
  HealerSelectionListImpl& h = *impl_;
  h.menu.update(dt);
  h.ctx->renderer->draw(h.boostCoin.get(), dt);
  h.ctx->renderer->draw(h.healCoin.get(), dt);
  h.boostPriceText.update(dt);
  h.healPriceText.update(dt);
}

void HealerSelectionList::actionKeyPressed(GuiAction action) {
  HealerSelectionListImpl& h = *impl_;
  // A press in the frame that closed the list would heal or pay twice.
  if (h.disposed || h.menu.move(action)) return;
  if (action == GuiAction::Cancel) {
    closeInterface();
  } else if (action == GuiAction::Ok) {
    const PlayerStats stats = h.player->stats();
    const int missing = stats.maxHitPoints - stats.hitPoints;
    switch (h.menu.index()) {
    case HEAL_AND_BOOST:
      // The points count missing hitPoints, but the price counts missing tempHitPoints: with a
      // maximum of 10, hitPoints 7 and tempHitPoints 4, 3 points go out at the price of 6.
      h.onChoice(missing, BoostPrice(stats.maxHitPoints, stats.tempHitPoints, h.pricePerPoint), true);
      break;
    // Tells whether a point is missing rather than how many: 5 missing points become 1, and none
    // stays 0.
    case HEAL: h.onChoice(std::min(missing, 1), 0, false); break;
    case LEAVE: closeInterface(); break;
    default: break;
    }
  }
}

bool HealerSelectionList::isDisposed() const { return impl_->disposed; }

void HealerSelectionList::closeInterface() { impl_->disposed = true; }

} // namespace Velkor::UI
