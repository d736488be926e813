/*
 * Offers the vendor's entries and reports the chosen one: the text menu gets each key press first
 * to move the arrow, and an ok it does not use goes to the stored handler.
 */
#include "ui/dialogue/entrylist.h"

#include "core/gamecontext.h"
#include "resources/i18n.h"
#include "ui/dialogue/textmenu.h"

namespace Velkor::UI {

namespace {
constexpr float WIDTH = 10.0f;

// The order here fixes the indices the handler receives; swapping two entries would change what
// each number means.
std::string Entries(const I18n& i18n) {
  return i18n.t("vendor.shop") + "\n" + i18n.t("vendor.bank") + "\n" + i18n.t("vendor.leave");
}
} // namespace

struct EntryListImpl {
  TextMenu menu;
  std::function<void(unsigned)> selectionHandler;

  explicit EntryListImpl(GameContext* context) : menu(context, Entries(*context->i18n), -4.5f, -0.5f, -5.6f, -0.2f) {
    menu.text().maxWidth(WIDTH);
  }
};

EntryList::EntryList(GameContext* context) : impl_(std::make_unique<EntryListImpl>(context)) {}

EntryList::~EntryList() = default;

void EntryList::update(double dt) { impl_->menu.update(dt); }

void EntryList::actionKeyPressed(GuiAction action) {
  if (impl_->menu.move(action)) return;
  // Calling an empty std::function throws, hence the test for a handler.
  if (action == GuiAction::Ok && impl_->selectionHandler)
    impl_->selectionHandler(static_cast<unsigned>(impl_->menu.index()));
}

void EntryList::onSelection(std::function<void(unsigned)> handler) { impl_->selectionHandler = std::move(handler); }

} // namespace Velkor::UI
