/*
 * Builds a page of selectable cells and routes updates and actions either to that grid or to a
 * sub-menu opened over it. subMenus_ is the switch: while it is empty the windows, matrix and
 * headers are updated and the matrix gets the actions, otherwise its last entry gets both. The
 * select callbacks of the menu and map cells push an entry, and update pops it once it reports
 * itself hidden.
 */
#include "ui/hud/inventoryelement.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "ui/hud/inventoryplayer.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {

constexpr float CELL_DEPTH = 1.1f;
// In front of the cells: clear texels write no depth, so the icon shows through the frame's middle.
constexpr float SELECTOR_DEPTH = 1.2f;
constexpr float PANE_X = 2.0f;
constexpr float PANE_Y = 6.0f;
constexpr float PANE_WIDTH = 9.0f;

// The hint pane is given the finished string, so updateTexts has to build it again for a new
// language.
std::string openMenuText(GameContext* context) {
  return context->i18n->t("inventory.open-menu", {{"button", "{gui: ok}"}});
}

std::string openMapText(GameContext* context) {
  return context->i18n->t("inventory.open-map", {{"button", "{gui: ok}"}});
}

} // namespace

// The cells are initialised from the member player_, so it must stay declared ahead of them.
InventoryElement::InventoryElement(InventoryPlayer* player, GameContext* context, InGameGUIElement* bigMap)
    : player_(player), context_(context),
      leftWindow_(context, -10.0f, 6.0f, 1.0f, 11, 13, BORDER), rightWindow_(context, 2.0f, 6.0f, 1.0f, 9, 13, BORDER),
      equipCyclePane_(player_, context, PANE_X, PANE_Y, PANE_WIDTH),
      openMenuHint_(openMenuText(context), context, PANE_X, 0.0f, PANE_WIDTH),
      openMapHint_(openMapText(context), context, PANE_X, 0.0f, PANE_WIDTH),
      sword_(SwordJewels, player_, context, -7.0f, 0.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      armor_(ArmorJewels, player_, context, -5.0f, 0.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      ouroboros_(player_, context, -3.0f, 0.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      eye_(player_, context, -7.0f, -1.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      compass_(player_, context, -9.0f, -1.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      bottle_(player_, context, -9.0f, 0.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      keys_(player_, context, -1.0f, 0.5f, PANE_X, PANE_Y, PANE_WIDTH, CELL_DEPTH),
      menuCell_(player_, context, -9.0f, -5.0f, CELL_DEPTH, "menu", &openMenuHint_),
      mapCell_(player_, context, -7.0f, -5.0f, CELL_DEPTH, "map", &openMapHint_), selector_(context, SELECTOR_DEPTH),
      matrix_(&selector_), itemsHeader_(context, Keys::Glyph::SMALL_GUI_FONT),
      equipmentHeader_(context, Keys::Glyph::SMALL_GUI_FONT), menuMapHeader_(context, Keys::Glyph::SMALL_GUI_FONT),
      pauseMenu_(context), bigMap_(bigMap) {
  // Slots 0 to 4 sit two units apart, at x -9, -7, -5, -3 and -1.
  for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot)
    slots_[slot] = std::make_unique<ItemElement>(player_, context, -9.0f + 2.0f * static_cast<float>(slot), 4.0f,
                                                 CELL_DEPTH, slot, &equipCyclePane_);

  for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot)
    matrix_.setElement(slot, 0, slots_[slot].get(), 1, 1);
  // Matrix columns and rows mirror the screen positions given in the initialisers: bottle_ at x -9
  // is column 0, keys_ at x -1 is column 4. A cell moved on screen needs its matrix place moved
  // too, or the selector's steps no longer match what is seen.
  matrix_.setElement(0, 1, &bottle_, 1, 1);
  matrix_.setElement(1, 1, &sword_, 1, 1);
  matrix_.setElement(2, 1, &armor_, 1, 1);
  matrix_.setElement(3, 1, &ouroboros_, 1, 1);
  matrix_.setElement(4, 1, &keys_, 1, 1);
  matrix_.setElement(0, 2, &compass_, 1, 1);
  matrix_.setElement(1, 2, &eye_, 1, 1);
  matrix_.setElement(0, 3, &menuCell_, 1, 1);
  matrix_.setElement(1, 3, &mapCell_, 1, 1);

  updateHeaders();

  // The push redirects updates and actions to the pause menu. show has to go with it, since update
  // drops an entry that reports itself hidden.
  menuCell_.onSelect([this] {
    subMenus_.push_back(&pauseMenu_);
    pauseMenu_.show();
  });
  mapCell_.onSelect([this] {
    if (bigMap_ == nullptr) return;
    subMenus_.push_back(bigMap_);
    bigMap_->show();
  });
  // Without a compass nothing happens. With one, the warp is only requested through an event, and
  // the refusal sound plays when the player cannot warp.
  compass_.onSelect([this] {
    if (!player_->hasCompass()) return;
    if (player_->canWarp()) {
      context_->events->publish(Event::WarpToCheckpoint{});
    } else {
      context_->audio->playSoundFx(Sounds::REFUSED, 1.0f, true);
    }
  });
}

InventoryElement::~InventoryElement() = default;

void InventoryElement::refresh() { keys_.refresh(); }

// Stores the translated headers in the text objects; update only draws them, so a language change
// must come through here.
void InventoryElement::updateHeaders() {
  const I18n& i18n = *context_->i18n;
  itemsHeader_.write(i18n.t("inventory.items"), -9.0f, 5.0f, CELL_DEPTH);
  equipmentHeader_.write(i18n.t("inventory.equipment"), -9.0f, 1.5f, CELL_DEPTH);
  menuMapHeader_.write(i18n.t("inventory.menu-map"), -9.0f, -4.0f, CELL_DEPTH);
}

void InventoryElement::updateTexts() {
  updateHeaders();
  openMenuHint_.updateText(openMenuText(context_));
  openMapHint_.updateText(openMapText(context_));
  keys_.updateTexts();
  equipCyclePane_.updateTexts();
  if (bigMap_ != nullptr) bigMap_->updateTexts();
}

void InventoryElement::update(double dt) {
  if (subMenus_.empty()) {
    leftWindow_.update(dt);
    rightWindow_.update(dt);
    matrix_.update(dt);
    itemsHeader_.update(dt);
    equipmentHeader_.update(dt);
    menuMapHeader_.update(dt);
    return;
  }
  // The hidden check follows the update, so a closing menu still gets its last update and the page
  // itself returns on the next one. Popping destroys nothing, as the deque holds plain pointers.
  InGameGUIElement* top = subMenus_.back();
  top->update(dt);
  if (top->isHidden()) subMenus_.pop_back();
}

// Only the windows are updated here, without cells, headers or sub-menu.
void InventoryElement::updateStatic(double dt) {
  leftWindow_.update(dt);
  rightWindow_.update(dt);
}

// The windows move against v: (3, 0) is passed on as (-3, 0). Cells and headers are not touched.
void InventoryElement::setTransformation(const Vector2& v) {
  leftWindow_.translate(-v.x, -v.y);
  rightWindow_.translate(-v.x, -v.y);
}

void InventoryElement::setTransformationOffset(const Vector2& v) {
  leftWindow_.translateOffset(-v.x, -v.y);
  rightWindow_.translateOffset(-v.x, -v.y);
}

void InventoryElement::actionKeyPressed(GuiAction action) {
  if (subMenus_.empty()) {
    matrix_.actionKeyPressed(action);
  } else {
    subMenus_.back()->actionKeyPressed(action);
  }
}

void InventoryElement::actionKeyReleased(GuiAction action) {
  if (subMenus_.empty()) {
    matrix_.actionKeyReleased(action);
  } else {
    subMenus_.back()->actionKeyReleased(action);
  }
}

// Raw input depends on the pause menu's own state, not on subMenus_, so it is dropped while only
// the map is open.
void InventoryElement::onButtonPressed(JoystickInput button) {
  if (!pauseMenu_.isHidden()) pauseMenu_.onButtonPressed(button);
}

void InventoryElement::onKeyPressed(KeyInput key) {
  if (!pauseMenu_.isHidden()) pauseMenu_.onKeyPressed(key);
}

} // namespace Velkor::UI
