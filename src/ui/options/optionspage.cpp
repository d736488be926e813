/*
 * Draws what the options pages have in common, a title and a window frame, each through an
 * update() call per frame.
 */
#include "ui/options/optionspage.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
// Slightly off the title's depth, so that window and text do not share one plane.
constexpr float FRAME_DEPTH = 0.999f;
} // namespace

PageTitle::PageTitle(GameContext* context, std::string key, float y)
    : context_(context), key_(std::move(key)), y_(y), text_(context, Keys::Glyph::DEFAULT_FONT) {
  updateText();
}

void PageTitle::updateText() {
  // A key translated as Video is written as "~ Video ~". The alignment is repeated after each
  // write because the new text can have another width.
  text_.write("~ " + context_->i18n->t(key_) + " ~", 0.0f, y_, DEPTH);
  text_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
}

void PageTitle::update(double dt) { text_.update(dt); }

PageFrame::PageFrame(GameContext* context, bool inGame, float x, float y, int width, int height)
    : inGame_(inGame), window_(context, x, y, FRAME_DEPTH, width, height, BORDER) {}

void PageFrame::update(double dt) {
  if (inGame_) window_.update(dt);
}

} // namespace Velkor::UI
