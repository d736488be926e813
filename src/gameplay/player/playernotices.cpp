#include "gameplay/player/playernotices.h"

#include "render/fontcache.h"
#include "render/gridcoordsystem.h"
#include "render/inputoverlay.h"

#include <algorithm>

namespace Velkor {

namespace {
constexpr double GOLD_MERGE_SECONDS = 0.2;
constexpr float NOTICE_WIDTH = 10.0f;
constexpr float TEXT_DEPTH = 1.0f;
} // namespace

PlayerNotices::PlayerNotices(GameContext* context, Player* player)
    : context_(context), player_(player), notice_(context, Keys::Glyph::DEFAULT_FONT) {}

void PlayerNotices::setNotice(const std::string& text, const Point& grid) {
  noticeShown_ = true;
  notice_.write(text, grid.x + 0.5f, grid.y + 0.5f, TEXT_DEPTH);
  notice_.maxWidth(NOTICE_WIDTH);
  notice_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
}

void PlayerNotices::addGold(int amount) {
  // Pickups in quick succession add up in one rising number.
  if (!gold_.empty() && gold_.back().livedFor() < GOLD_MERGE_SECONDS)
    gold_.back().increase(amount);
  else
    gold_.emplace_back(context_, player_, amount);
}

void PlayerNotices::render(double dt, SceneDrawTarget* target, float viewX, float viewY, bool inTransition) {
  if (noticeShown_ && !inTransition) {
    keepNoticeOnScreen(viewX, viewY);
    notice_.update(dt, target);
    noticeShown_ = false;
  }
  if (!gold_.empty() && gold_.back().done()) gold_.pop_back();
  for (UI::GoldText& text : gold_) text.update(dt, target);
}

// The notice floats over the player's head; by the edge of the view (a signpost by a room's
// wall) it slides along the edge to stay whole on the screen.
void PlayerNotices::keepNoticeOnScreen(float viewX, float viewY) {
  const float scale = Font::Cache::get().font(Keys::Glyph::DEFAULT_FONT).scale;
  int widest = 0;
  for (const Text::GlyphRow& row : notice_.rows()) widest = std::max(widest, row.cells);
  const float width = static_cast<float>(widest) * scale;
  const auto [x, y] = notice_.origin();
  // Rows are centred half a cell right of the origin (a block of NOTICE_WIDTH cells
  // centred on one cell); grid positions are the glyphs' top-left corners.
  const float centre = x + 0.5f;
  // The screen's corners where a glyph's top-left corner would lie (Surface::translateGrid's inverse).
  const auto gridOf = [](float ndcX, float ndcY) {
    const auto grid = GridCoordSystem::TranslateNdcToGrid({ndcX, ndcY, 0.0f, 0.0f, 0.0f});
    return Point{grid.x + 1.0f, grid.y - 1.0f};
  };
  const Point lowLeft = gridOf(viewX - 1.0f, viewY - 1.0f);
  const Point highRight = gridOf(viewX + 1.0f, viewY + 1.0f);
  const float shiftX =
      std::max(0.0f, lowLeft.x + 0.5f * width - centre) - std::max(0.0f, centre + 0.5f * width - highRight.x);
  const float top = std::max(std::min(y, highRight.y), lowLeft.y + notice_.height());
  notice_.translateGrid(x + shiftX, top);
}

} // namespace Velkor
