/*
 * Draws the equip cycle as a column from top to bottom, moving one icon surface and one arrow
 * surface along and drawing them again for each item. The tracks are asked for anew on every
 * update, so the column follows changes to the cycle. The loop arrow needs at least two items, and
 * the hint text appears only when there are none.
 */
#include "ui/hud/visualequipcycle.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"
#include "ui/hud/inventoryplayer.h"

#include <string>
#include <vector>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.1f;
}

VisualEquipCycle::VisualEquipCycle(GameContext* context, InventoryPlayer* equipCycle, float x, float y, float width)
    : context_(context), itemIcon_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)),
      arrow_(MakeGuiSurface(context, Keys::Hud::HUD_ELEMS)), equipCycle_(equipCycle), x_(x), y_(y), width_(width),
      emptyText_(context, Keys::Glyph::SMALL_GUI_FONT), loopArrow_(context, DEPTH) {
  if (arrow_->animation) arrow_->animation->setTrack("arrow_down", false, true, false);
  updateTexts();
}

VisualEquipCycle::~VisualEquipCycle() = default;

void VisualEquipCycle::updateTexts() {
  emptyText_.write("~ " + context_->i18n->t("inventory.equip", {{"button", "{gui: ok}"}}) + " ~", x_, 0.0f, DEPTH);
  emptyText_.align(Text::ALIGN_CENTER);
  emptyText_.maxWidth(width_);
}

void VisualEquipCycle::update(double dt) {
  const float cx = x_ + 4.0f;
  const float iconY = y_ - 3.0f;
  const float arrowY = y_ - 2.0f;
  float offset = 0.0f;
  int count = 0;
  for (const std::string& track : equipCycle_->cycleTracks()) {
    // The arrow leads in from the item above, so the first item has none. The second icon sits at
    // y_ - 5 and its arrow at y_ - 4, midway between the two icons.
    if (count > 0) {
      arrow_->translateGrid(cx, arrowY + offset, DEPTH);
      context_->renderer->draw(arrow_.get(), 0.0);
    }
    if (itemIcon_->animation) itemIcon_->animation->setTrack(track, false, true, false);
    itemIcon_->translateGrid(cx, iconY + offset, DEPTH);
    context_->renderer->draw(itemIcon_.get(), 0.0);
    offset -= 2.0f;
    ++count;
  }
  // Counts the icons and the arrows between them: three items give 2 * 3 - 1 = 5.
  loopArrow_.set(cx - 1.25f, iconY, static_cast<float>(2 * count - 1));
  if (count > 1) loopArrow_.update(dt);
  if (count == 0) emptyText_.update(dt);
}

} // namespace Velkor::UI
