/*
 * Draws one secondary-item slot and lets ok toggle its place in the equip cycle. No item state is
 * kept here: every update asks the player whether the slot is unlocked, which icon it has and
 * whether it is in the cycle, so a change shows in the next frame.
 */
#include "ui/hud/itemelement.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "ui/hud/inventoryplayer.h"

namespace Velkor::UI {

ItemElement::ItemElement(InventoryPlayer* player, GameContext* context, float x, float y, float depth, int slot,
                         RawElement* pane)
    : player_(player), context_(context), icon_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)),
      marker_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)), x_(x), y_(y), depth_(depth), slot_(slot),
      pane_(pane) {
  if (marker_->animation) marker_->animation->setTrack("equipped", false, true, false);
}

ItemElement::~ItemElement() {
  marker_.reset();
  icon_.reset();
}

bool ItemElement::itemUnlocked() const { return player_->getProfile()->secondaryUnlocked(slot_); }

void ItemElement::update(double dt) {
  if (itemUnlocked()) renderItem(dt);
}

// Picks the track anew on each call, so the icon follows an item whose track changes.
void ItemElement::renderItem(double dt) {
  setTrack(player_->iconTrackFor(slot_));
  icon_->translateGrid(x_, y_, depth_);
  context_->renderer->draw(icon_.get(), dt);
  if (player_->isAddedToCycle(slot_)) {
    // The mark shares the icon's cell, 0.1 further along in depth, and is drawn after it.
    marker_->translateGrid(x_, y_, depth_ + 0.1f);
    context_->renderer->draw(marker_.get(), dt);
  }
  // The pane is borrowed and may be null; it is updated only through the selected slot.
  if (isSelected() && pane_ != nullptr) pane_->update(dt);
}

void ItemElement::actionKeyPressed(GuiAction action) {
  // Needs no unlock test, since toggleCycle() ignores a slot without an item.
  if (action == GuiAction::Ok) player_->toggleCycle(slot_);
}

void ItemElement::actionKeyReleased(GuiAction) {}

void ItemElement::setTrack(const std::string& track) {
  if (icon_->animation) icon_->animation->setTrack(track, false, true, false);
}

} // namespace Velkor::UI
