/*
 * Stacks a title and a button hint near the top of the pane and updates the equip cycle with them.
 */
#include "ui/hud/equipcyclepane.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.1f;
}

EquipCyclePane::EquipCyclePane(InventoryPlayer* player, GameContext* context, float x, float y, float width)
    : player_(player), context_(context), titleText_(context, Keys::Glyph::SMALL_GUI_FONT),
      hintText_(context, Keys::Glyph::SMALL_GUI_FONT), x_(x), y_(y), width_(width),
      cycle_(context, player, x, y, width) {
  updateTexts();
}

// The title is written before the hint because the hint's position uses its height: with y_ at 5
// and a height of 1, the title sits at 4 and the hint at 2.5.
void EquipCyclePane::updateTexts() {
  cycle_.updateTexts();
  titleText_.write(context_->i18n->t("inventory.equip-cycle"), x_ + 1.0f, y_ - 1.0f, DEPTH);
  hintText_.write("{input: prev} / {input: next} : " + context_->i18n->t("inventory.switch-item"), x_ + 1.0f,
                  y_ - 1.0f - titleText_.height() - 0.5f, DEPTH);
}

void EquipCyclePane::update(double dt) {
  titleText_.update(dt);
  hintText_.update(dt);
  cycle_.update(dt);
}

} // namespace Velkor::UI
