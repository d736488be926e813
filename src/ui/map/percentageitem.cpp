/*
 * Shows a row as two texts, name and percentage, that are placed together but written separately.
 * The owner places the row with setGridPosition and feeds it through setPercentage, which may run
 * every frame because it rewrites both texts where they stand. The Selector is shared between rows
 * and not owned, so it must outlive them.
 */
#include "ui/map/percentageitem.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "ui/selector.h"

namespace Velkor::UI {

namespace {
// The percentage is right-aligned within this width from the row's x.
constexpr float ROW_WIDTH = 15.5f;
// Half a unit more than ROW_WIDTH, matching the selector's x half a unit left of the row's.
constexpr float SELECTOR_WIDTH = 16.0f;
} // namespace

PercentageItem::PercentageItem(GameContext* context, Selector* selector, const std::string& areaKey,
                               const std::string& nameKey, float depth)
    : nameText_(context, Keys::Glyph::DEFAULT_FONT),
      percentText_(context, Keys::Glyph::DEFAULT_FONT),
      selector_(selector),
      areaKey_(areaKey),
      areaName_(context->i18n->t(nameKey)),
      depth_(depth) {
  nameText_.write(areaName_, 0.0f, 0.0f, depth_);
}

PercentageItem::PercentageItem(PercentageItem&&) noexcept = default;
PercentageItem& PercentageItem::operator=(PercentageItem&&) noexcept = default;
PercentageItem::~PercentageItem() = default;

// The percentage text carries the row's position; the name is set 0.5 to its right.
Vector2 PercentageItem::gridPosition() const {
  const auto [x, y] = percentText_.position();
  return Vector2(x, y);
}

void PercentageItem::setGridPosition(float x, float y) {
  nameText_.translateGrid(x + 0.5f, y);
  percentText_.translateGrid(x, y);
}

void PercentageItem::update(double dt) {
  nameText_.update(dt);
  percentText_.update(dt);
  if (!selected_) return;
  const Vector2 at = gridPosition();
  selector_->render(at.x - 0.5f, at.y + 0.3f, depth_, SELECTOR_WIDTH);
  // Advanced by the selected row alone, so the shared selector does not step once per row.
  selector_->advance(dt);
}

void PercentageItem::setPercentage(int percent) {
  // write takes a position, so the present one is handed back; a fixed one would undo
  // setGridPosition.
  const auto [px, py] = percentText_.position();
  percentText_.write(std::to_string(percent) + "%", px, py, depth_);
  percentText_.maxWidth(ROW_WIDTH);
  percentText_.align(Text::ALIGN_RIGHT);
  const auto [nx, ny] = nameText_.position();
  nameText_.write(percent != 0 ? areaName_ : "???", nx, ny, depth_);
  const Color colour = percent == 100 ? Color::LightGreen : percent == 0 ? Color::LightGrey : Color::White;
  percentText_.style().color = colour;
  nameText_.style().color = colour;
}

} // namespace Velkor::UI
