#pragma once

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/joystickevent.h"
#include "core/keyevent.h"
#include "ui/carouselelement.h"
#include "ui/decoratedarrow.h"
#include "ui/element.h"
#include "ui/hud/inventoryelement.h"
#include "ui/hud/optionsinventorypane.h"
#include "ui/hud/questlogelement.h"
#include "ui/map/mapdiscoveryelement.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class CharmPlayer;
class InventoryPlayer;
class MessagePump;

// The in-game menu that pause opens over the frozen room: six pages in a carousel, l1
// and r1 paging between them (wrapping), with bobbing arrows at the screen edges while a
// page may be left. Cancel and start close it when the current page allows. Raw keys and
// buttons go straight to the two pages that hold a pause menu. Each page keeps its state
// while the menu is closed, and the menu opens again on the page it closed on, except
// that a quest notification on screen makes it open on the quest log.
class InventoryGUIElement : public InGameGUIElement,
                            public JoystickEvent,
                            public KeyEvent,
                            public SubscribeTo<Event::LanguageChanged> {
public:
  static constexpr double SLIDE_SECONDS = 0.5;
  // The pages in carousel order.
  enum Page : int { ITEMS = 0, QUEST_LOG, AUGMENTATIONS, CHARMS, OPTIONS, DISCOVERY, PAGE_COUNT };

  // items and charms are the player as those pages see it; bigMap (the stage's) opens over
  // the items page; pump is the stage's UI hub. None is owned.
  InventoryGUIElement(GameContext* context, InventoryPlayer* items, CharmPlayer* charms, MessagePump* pump,
                      InGameGUIElement* bigMap);
  ~InventoryGUIElement() override;
  InventoryGUIElement(const InventoryGUIElement&) = delete;
  InventoryGUIElement& operator=(const InventoryGUIElement&) = delete;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Refreshes the quest log and the items page and slides the current page in.
  void show() override;
  // Refused while a slide runs.
  void hide() override;
  bool isHidden() override;

  // Makes the items page current at once; the page keeps its own selection.
  void select(int x, int y);

  void onButtonPressed(JoystickInput button) override;
  void onKeyPressed(KeyInput key) override;
  void onButtonReleased(JoystickInput) override {}
  void onButtonRepeated(JoystickInput) override {}
  void onKeyReleased(KeyInput) override {}
  void onKeyRepeated(KeyInput) override {}
  void handle(const Event::LanguageChanged& event) override;

  // The current page, -1 before any is added.
  int currentPage() const;
  const CarouselElement& carousel() const { return carousel_; }
  InventoryElement& items() { return items_; }
  QuestLogElement& questLog() { return questLog_; }
  MapDiscoveryElement& discovery() { return discovery_; }
  OptionsInventoryPane& options() { return options_; }
  // Whether the paging arrows were drawn in the last update.
  bool arrowsShown() const { return arrowsShown_; }

private:
  GameContext* context_;
  CarouselElement carousel_;
  InventoryElement items_;
  QuestLogElement questLog_;
  MapDiscoveryElement discovery_;
  std::unique_ptr<CarouselItemElement> augmentations_;
  std::unique_ptr<CarouselItemElement> charms_;
  OptionsInventoryPane options_;
  DecoratedArrow leftArrow_;
  DecoratedArrow rightArrow_;
  MessagePump* pump_;
  bool arrowsShown_ = false;
};

} // namespace UI
} // namespace Velkor
