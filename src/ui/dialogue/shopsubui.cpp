/*
 * Shows the goods as a grid of cells beside the text of the selected one, and carries out a
 * purchase. Each cell asks its good's script for price, availability and stock on every update and
 * keeps the answers, which the window and the next key press then use. The window passes keys to
 * the selection matrix, which knows the cells by column and row. A purchase checks the price
 * against the player's gold, takes the gold and then tells the script.
 */
#include "ui/dialogue/shopsubui.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/scriptedshopcontainer.h"
#include "ui/dialogue/tradingplayer.h"
#include "ui/dropmenuselector.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"
#include "ui/selectionmatrix.h"
#include "ui/winbgelement.h"

#include <cstdint>

namespace Velkor::UI {

namespace {
constexpr int COLUMNS = 4;

void Play(GameContext* context, AudioType::Type sound) {
  if (context->audio != nullptr) context->audio->playSoundFx(sound, 1.0f, true);
}
} // namespace

// price, available and soldOut are the answers from the last read of the script, not live values.
// The item, the player and the context are borrowed and must outlive the cell.
struct ShopItemImpl {
  std::optional<int> price;
  bool available = false;
  bool soldOut = false;
  TradingPlayer* player;
  GameContext* context;
  Vector2 position;
  std::unique_ptr<Surface> iconSurface;
  Text priceText;
  ScriptedShopContainer* item;
  std::string iconTrack;
  std::string unavailableTrack;

  ShopItemImpl(GameContext* context_, TradingPlayer* player_, ScriptedShopContainer* item_, const Vector2& position_)
      : player(player_),
        context(context_),
        position(position_),
        iconSurface(MakeGuiSurface(context_, Keys::Gui::SHOP_ITEMS)),
        priceText(context_, Keys::Glyph::SMALL_GUI_FONT),
        item(item_) {
    iconSurface->translateGrid(position.x, position.y, 1.0f);
  }

  // Without a price the text is written empty, so an old number does not stay on screen. It is
  // written anew on every read because the script may change its price between frames.
  void readPrice() {
    price = item->price();
    priceText.write(price ? std::to_string(*price) : std::string(), position.x + 0.05f, position.y - 1.45f, 1.1f);
    priceText.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  }

  int64_t gold() const { return player->getProfile()->gold(); }

  // A price the script could not give, or a negative one, buys nothing.
  bool affordable(const std::optional<int>& asked) const { return asked && *asked >= 0 && *asked <= gold(); }

  // A surface without an animation keeps its look, since there is no track to choose.
  void show(const std::string& track) {
    if (iconSurface->animation) iconSurface->animation->setTrack(track, false, true, false);
  }
};

// Asks the script for everything once, so that soldOut() and price() have answers before the first
// update. The two icon names are read only here; a script that changes them later has no effect on
// this cell.
ShopItem::ShopItem(GameContext* context, TradingPlayer* player, ScriptedShopContainer* item, const Vector2& position)
    : impl_(std::make_unique<ShopItemImpl>(context, player, item, position)) {
  ShopItemImpl& c = *impl_;
  c.iconTrack = item->icon();
  c.unavailableTrack = item->iconNotAvailable();
  c.show(c.iconTrack);
  c.soldOut = item->soldOut();
  c.readPrice();
  c.available = item->available();
}

ShopItem::~ShopItem() = default;

void ShopItem::update(double dt) {
  ShopItemImpl& c = *impl_;
  c.soldOut = c.item->soldOut();
  c.readPrice();
  c.available = c.item->available();
  // The normal icon needs all three: a price within the player's gold, available, and not sold
  // out. With 50 gold a price of 50 still shows it, while 51 shows the other one.
  c.show(c.affordable(c.price) && c.available && !c.soldOut ? c.iconTrack : c.unavailableTrack);
  c.context->renderer->draw(c.iconSurface.get(), dt);
  if (!c.soldOut) c.priceText.update(dt);
}

// The price is asked once and that same value is checked and charged, so a price that
// changed since the last frame is never charged unchecked.
void ShopItem::actionKeyPressed(GuiAction action) {
  ShopItemImpl& c = *impl_;
  if (action != GuiAction::Ok) return;
  // These two are the answers from the last read, so the press is judged by what the player saw;
  // only the price is asked again below.
  if (!c.available || c.soldOut) {
    Play(c.context, Sounds::REFUSED);
    return;
  }
  const std::optional<int> price = c.item->price();
  if (!c.affordable(price)) {
    Play(c.context, Sounds::REFUSED);
    return;
  }
  Play(c.context, Sounds::PAYMENT);
  // The cast relies on affordable() having refused negative prices: -5 would turn into 4294967291
  // as a 32-bit unsigned. The gold is taken before consume(), so a script function that looks at
  // the player's gold there finds it already reduced.
  c.player->getProfile()->reduceGold(static_cast<unsigned>(*price));
  c.item->consume();
}

Vector2 ShopItem::gridPosition() { return impl_->position; }

bool ShopItem::soldOut() const { return impl_->soldOut; }

std::optional<int> ShopItem::price() const { return impl_->price; }

ScriptedShopContainer* ShopItem::item() const { return impl_->item; }

// The selector is declared before the matrix because the matrix is built with a pointer to it. The
// cells are owned here, and the matrix is handed plain pointers to them.
struct ShopSubUIImpl {
  GameContext* context;
  TradingPlayer* player;
  WinBgElement window;
  DropMenuSelector selector;
  SelectionMatrix matrix;
  std::vector<std::unique_ptr<ShopItem>> cells;
  Text descriptionText;
  Text titleText;
  Text helpText;

  ShopSubUIImpl(GameContext* context_, TradingPlayer* player_)
      : context(context_),
        player(player_),
        window(context_, -11.0f, 3.0f, 0.9999f, 23, 8, BORDER),
        // At the icons' depth and drawn first: its rim covers theirs, its clear middle nothing.
        selector(context_, 1.0f),
        matrix(&selector),
        descriptionText(context_, Keys::Glyph::DEFAULT_FONT),
        titleText(context_, Keys::Glyph::DEFAULT_FONT),
        helpText(context_, Keys::Glyph::DEFAULT_FONT) {}
};

ShopSubUI::ShopSubUI(GameContext* context, TradingPlayer* player,
                     const std::vector<std::unique_ptr<ScriptedShopContainer>>& items)
    : impl_(std::make_unique<ShopSubUIImpl>(context, player)) {
  ShopSubUIImpl& s = *impl_;
  Play(context, Sounds::OPEN_CLOSE);
  // Fills the grid row by row, with cells 2 apart across and 3 apart down. Item 5 gets column 1
  // and row 1, so its position is x = 2 * 1 - 9.5 = -7.5 and y = 1.5 - 3 * 1 = -1.5.
  for (size_t i = 0; i < items.size(); ++i) {
    const int column = static_cast<int>(i % COLUMNS);
    const int row = static_cast<int>(i / COLUMNS);
    const Vector2 position(2.0f * static_cast<float>(column) - 9.5f, 1.5f - 3.0f * static_cast<float>(row));
    s.cells.push_back(std::make_unique<ShopItem>(context, player, items[i].get(), position));
    s.matrix.setElement(column, row, s.cells.back().get(), 1, 1);
  }
  WriteHelpLine(s.helpText, ButtonHints(*context->i18n, "ui.help_buttons.buy", "{gui: ok}", "ui.help_buttons.exit",
                                        "{gui: cancel}"));
}

ShopSubUI::~ShopSubUI() = default;

void ShopSubUI::update(double dt) {
  ShopSubUIImpl& s = *impl_;
  // The cast holds because the constructor puts nothing but ShopItem objects into the matrix; keep
  // it so when adding other elements. Without a selected cell only the window and the help line
  // are drawn.
  const auto* cell = static_cast<const ShopItem*>(s.matrix.selectedItem());
  s.window.update(dt);
  if (cell != nullptr) {
    std::string title, description;
    // A sold-out good gets a translated title and an empty description, and its script is not
    // asked for either text.
    if (cell->soldOut()) {
      title = s.context->i18n->t("inventory.shop.sold-out");
    } else {
      title = cell->item()->title();
      description = cell->item()->description();
    }
    // Both texts are written again each frame, since the selection or the script's answer may have
    // changed.
    s.descriptionText.write(description, -0.25f, 0.2f, 1.0f, 2.0f);
    s.descriptionText.maxWidth(11.0f);
    s.titleText.write("~ " + title + " ~", -0.25f, 1.35f, 1.0f);
    s.matrix.update(dt);
    s.titleText.update(dt);
    s.descriptionText.update(dt);
  }
  s.helpText.update(dt);
}

void ShopSubUI::actionKeyPressed(GuiAction action) {
  const bool arrow = action == GuiAction::Up || action == GuiAction::Down || action == GuiAction::Left ||
                     action == GuiAction::Right;
  // The sound belongs to the arrow press itself and is played before the matrix handles the key.
  if (arrow) Play(impl_->context, Sounds::SELECT);
  impl_->matrix.actionKeyPressed(action);
}

void ShopSubUI::actionKeyReleased(GuiAction action) { impl_->matrix.actionKeyReleased(action); }

} // namespace Velkor::UI
