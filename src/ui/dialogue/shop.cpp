/*
 * Runs the vendor as one current sub-screen that gets the frames and the keys, starting with the
 * greeting. A choice in the greeting's menu builds the goods grid or the bank into a waiting slot,
 * and the next update moves it into place, which destroys the greeting. Cancel, the leave entry or
 * a sub-screen that reports itself disposed closes the vendor, which only sets a flag for the
 * owner to read.
 */
#include "ui/dialogue/shop.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "ui/dialogue/banksubui.h"
#include "ui/dialogue/scriptedshopcontainer.h"
#include "ui/dialogue/shopentry.h"
#include "ui/dialogue/shopsubui.h"

namespace Velkor::UI {

namespace {
enum Entry : unsigned { SHOP = 0, BANK = 1, LEAVE = 2 };
} // namespace

// The goods go last: the grid's cells point at them.
struct ShopImpl {
  GameContext* context;
  std::vector<std::unique_ptr<ScriptedShopContainer>> items;
  std::unique_ptr<DisposableElement> current;
  // Chosen in the greeting's menu and shown from the next update, so the menu is never
  // destroyed while it handles the press.
  std::unique_ptr<DisposableElement> next;
  bool disposed = false;

  // The early return keeps the closing sound to one play when close() is reached again, as happens
  // if update() runs on while the sub-screen stays disposed.
  void close() {
    if (disposed) return;
    if (context->audio != nullptr) context->audio->playSoundFx(Sounds::OPEN_CLOSE, 1.0f, true);
    disposed = true;
  }

  ~ShopImpl() {
    next.reset();
    current.reset();
  }
};

Shop::Shop(GameContext* context, TradingPlayer* player, const std::unordered_map<std::string, IO::ActorDetails>& actors,
           const std::vector<IO::DialogPiece>& pieces, std::vector<std::unique_ptr<ScriptedShopContainer>> items)
    : impl_(std::make_unique<ShopImpl>()) {
  ShopImpl& s = *impl_;
  s.context = context;
  auto entry = std::make_unique<ShopEntry>(context, player, actors, pieces);
  s.items = std::move(items);
  // The handler is stored in the greeting, which this state owns, so it can hold a plain pointer
  // to the state, whose heap address stays the same.
  ShopImpl* shop = &s;
  entry->onSelection([shop, context, player](unsigned index) {
    switch (index) {
    case SHOP: shop->next = std::make_unique<ShopSubUI>(context, player, shop->items); break;
    case BANK: shop->next = std::make_unique<BankSubUI>(context, player); break;
    case LEAVE: shop->close(); break;
    default: break;
    }
  });
  s.current = std::move(entry);
}

Shop::~Shop() = default;

void Shop::update(double dt) {
  ShopImpl& s = *impl_;
  // The move leaves next empty, so the switch happens once, and the new sub-screen is already
  // updated in this same frame.
  if (s.next) s.current = std::move(s.next);
  s.current->update(dt);
  if (s.current->isDisposed()) s.close();
}

void Shop::actionKeyPressed(GuiAction action) {
  ShopImpl& s = *impl_;
  if (s.disposed) return;
  if (action == GuiAction::Cancel)
    s.close();
  else
    s.current->actionKeyPressed(action);
}

void Shop::actionKeyReleased(GuiAction action) { impl_->current->actionKeyReleased(action); }

bool Shop::isDisposed() const { return impl_->disposed; }

DisposableElement* Shop::current() const { return impl_->current.get(); }

} // namespace Velkor::UI
