/*
 * Joins six pages in one carousel and adds what they share: edge arrows, closing keys, the
 * language event and raw input. Actions, visibility and text updates go through the carousel,
 * which knows the current page. Opening refreshes page data and picks the page before the slide
 * starts.
 */
#include "ui/hud/inventoryguielement.h"

#include "core/gamecontext.h"
#include "ui/hud/augmentationspage.h"
#include "ui/hud/charmspage.h"
#include "ui/hud/inventoryplayer.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

InventoryGUIElement::InventoryGUIElement(GameContext* context, InventoryPlayer* items, CharmPlayer* charms,
                                         MessagePump* pump, InGameGUIElement* bigMap)
    : context_(context),
      carousel_(SLIDE_SECONDS, context->audio),
      items_(items, context, bigMap),
      questLog_(context, items->getProfile()),
      discovery_(context, items->getProfile()),
      augmentations_(std::make_unique<AugmentationElement>(context, items->getProfile())),
      charms_(std::make_unique<CharmInventoryPane>(context, charms)),
      options_(context),
      leftArrow_(context, "{gui: l1}", DecoratedArrow::LEFT),
      rightArrow_(context, "{gui: r1}", DecoratedArrow::RIGHT),
      pump_(pump) {
  // The order of these calls fixes each page's index, so it must match both Page and the array in
  // currentPage. setIndex(QUEST_LOG) would otherwise open another page.
  carousel_.add(&items_);
  carousel_.add(&questLog_);
  carousel_.add(augmentations_.get());
  carousel_.add(charms_.get());
  carousel_.add(&options_);
  carousel_.add(&discovery_);
  leftArrow_.setGridPosition(-12.0f, 1.0f);
  rightArrow_.setGridPosition(11.0f, 1.0f);
  // The destructor undoes this subscription, so that no event reaches a destroyed menu.
  context_->events->subscribe<Event::LanguageChanged>(this);
}

InventoryGUIElement::~InventoryGUIElement() { context_->events->unsubscribe<Event::LanguageChanged>(this); }

void InventoryGUIElement::update(double dt) {
  carousel_.update(dt);
  // Read after the carousel's update, so that a slide or sub-menu that ended in it counts at once.
  // An open sub-menu hides the arrows because it keeps l1 and r1 for itself.
  arrowsShown_ = carousel_.canInteract() && !items_.hasFocus() && !options_.hasFocus();
  if (!arrowsShown_) return;
  leftArrow_.update(dt);
  rightArrow_.update(dt);
}

void InventoryGUIElement::actionKeyPressed(GuiAction action) {
  // The carousel drops the action once the closing slide has begun.
  if (carousel_.canHide() && (action == GuiAction::Cancel || action == GuiAction::Start)) hide();
  carousel_.actionKeyPressed(action);
}

void InventoryGUIElement::actionKeyReleased(GuiAction action) { carousel_.actionKeyReleased(action); }

void InventoryGUIElement::show() {
  questLog_.refresh();
  items_.refresh();
  // The notification is disposed of as the menu turns to the quest log, so the next opening is not
  // sent there again by the same one. A null pump skips this.
  if (pump_ != nullptr && pump_->hasNotification()) {
    pump_->disposeNotification();
    carousel_.setIndex(QUEST_LOG);
  }
  carousel_.show();
}

void InventoryGUIElement::hide() { carousel_.hide(); }

bool InventoryGUIElement::isHidden() { return carousel_.isHidden(); }

// Both arguments are ignored.
void InventoryGUIElement::select(int, int) { carousel_.setIndex(ITEMS); }

// Both pages get the raw input whichever page is current; the items page drops it unless its pause
// menu is showing.
void InventoryGUIElement::onButtonPressed(JoystickInput button) {
  items_.onButtonPressed(button);
  options_.onButtonPressed(button);
}

void InventoryGUIElement::onKeyPressed(KeyInput key) {
  items_.onKeyPressed(key);
  options_.onKeyPressed(key);
}

void InventoryGUIElement::handle(const Event::LanguageChanged&) { carousel_.updateTexts(); }

int InventoryGUIElement::currentPage() const {
  // Finds the index by comparing addresses, so the array has to list the pages in Page order. No
  // match, as with a null current page, gives -1.
  const CarouselItemElement* page = carousel_.current();
  const CarouselItemElement* pages[PAGE_COUNT] = {&items_,       &questLog_, augmentations_.get(),
                                                  charms_.get(), &options_,  &discovery_};
  for (int i = 0; i < PAGE_COUNT; ++i)
    if (pages[i] == page) return i;
  return -1;
}

} // namespace Velkor::UI
