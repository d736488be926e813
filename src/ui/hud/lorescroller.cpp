/*
 * Shows a clipped window onto a longer text and scrolls it while l2 or r2 is held. Key events only
 * set a direction; update() turns it into an offset, which raises the text behind the fixed clip
 * edges. The same offset decides which pair of hints is drawn.
 */
#include "ui/hud/lorescroller.h"

#include "core/gamecontext.h"
#include "profile/profilenumbers.h"
#include "render/gridcoordsystem.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
constexpr float SPACING = 2.0f;
constexpr float CLIP_BOTTOM = -0.65f;
} // namespace

LoreScroller::LoreScroller(GameContext* context, Profile* profile, int visibleLines)
    : context_(context), loreText_(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT),
      l2Hint_(context, Keys::Glyph::DEFAULT_FONT), r2Hint_(context, Keys::Glyph::DEFAULT_FONT),
      upHint_(context, Keys::Glyph::DEFAULT_FONT), downHint_(context, Keys::Glyph::DEFAULT_FONT),
      visibleLines_(visibleLines) {}

void LoreScroller::setLore(std::string key) { loreKey_.swap(key); }

// The latest press sets the direction, and releasing either key stops the scrolling.
void LoreScroller::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::L2) direction_ = -1;
  if (action == GuiAction::R2) direction_ = 1;
}

void LoreScroller::actionKeyReleased(GuiAction action) {
  if (action == GuiAction::L2 || action == GuiAction::R2) direction_ = 0;
}

void LoreScroller::update(float x, float y, float z, float width, double dt) {
  // The clip edges are in normalised device coordinates, so the upper one is converted from the
  // grid, one unit above the first line.
  const float top = GridCoordSystem::TranslateGridToNdc({x, y + 1.0f, z, 0.0f, 0.0f}).y;
  loreText_.clipBounds(top, 1.0f, CLIP_BOTTOM, -1.0f);
  loreText_.maxWidth(width);
  loreText_.align(Text::ALIGN_JUSTIFY);
  // Translated on every update, so a new key or language shows at once. The offset used is the one
  // the previous update left.
  loreText_.write(context_->i18n->t(loreKey_), x, y + offset_, z, SPACING);

  const float half = width / 2.0f;
  l2Hint_.write("{gui: l2}", x, y + 0.75f, z);
  upHint_.write("{gui: up}", x + half + 0.1f, y + 0.75f, z);
  l2Hint_.maxWidth(half - 0.1f);
  l2Hint_.align(Text::ALIGN_RIGHT);

  const float lineHeight = loreText_.lineHeight();
  const float bottom = y - lineHeight * static_cast<float>(visibleLines_) + 0.1f;
  r2Hint_.write("{gui: r2}", x, bottom, z);
  downHint_.write("{gui: down}", x + half + 0.1f, bottom, z);
  r2Hint_.maxWidth(half - 0.1f);
  r2Hint_.align(Text::ALIGN_RIGHT);

  offset_ = static_cast<float>(static_cast<double>(offset_) + direction_ * dt);
  if (offset_ < 0.0f) offset_ = 0.0f;
  // Counts lines after the text has been written at its width, since wrapping decides the number.
  // With 10 lines and 6 visible the limit is 4 line heights; a text that fits gives 0, which pins
  // the offset and hides all hints.
  maxOffset_ = static_cast<float>(std::max(0, loreText_.lines() - visibleLines_)) * lineHeight;
  if (offset_ > maxOffset_) offset_ = maxOffset_;

  loreText_.update(dt);
  if (offset_ > 0.0f) {
    l2Hint_.update(dt);
    upHint_.update(dt);
  }
  if (offset_ < maxOffset_) {
    downHint_.update(dt);
    r2Hint_.update(dt);
  }
}

} // namespace Velkor::UI
