/*
 * Implements an icon cell that draws itself every frame, draws its detail pane while selected and
 * runs a stored callback on ok. Subclasses switch the icon through setTrack before calling the
 * base update.
 */
#include "ui/hud/equipmentelement.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"

namespace Velkor::UI {

// The pane is kept as a plain pointer and never deleted here, so its owner must keep it alive
// while the cell is updated.
EquipmentElement::EquipmentElement(InventoryPlayer* player, GameContext* context, float x, float y, float depth,
                                   const std::string& track, RawElement* pane)
    : player_(player), context_(context), x_(x), y_(y), depth_(depth),
      icon_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)), pane_(pane) {
  icon_->translateGrid(x_, y_, depth_);
  setTrack(track);
}

EquipmentElement::~EquipmentElement() {
  onSelect_ = nullptr;
  icon_.reset();
}

void EquipmentElement::update(double dt) {
  context_->renderer->draw(icon_.get(), dt);
  if (isSelected() && pane_ != nullptr) pane_->update(dt);
}

void EquipmentElement::actionKeyPressed(GuiAction action) {
  // Without a callback, ok does nothing.
  if (action == GuiAction::Ok && onSelect_) onSelect_();
}

void EquipmentElement::actionKeyReleased(GuiAction) {}

void EquipmentElement::setTrack(const std::string& track) {
  // A surface without an animation ignores the track and keeps its picture.
  if (icon_->animation) icon_->animation->setTrack(track, false, true, false);
}

void EquipmentElement::onSelect(const std::function<void()>& callback) { onSelect_ = callback; }

} // namespace Velkor::UI
