/*
 * Shows a picture with texts on it until ok is pressed. Derived popups add their texts after the
 * base has placed the board and the close hint; each update draws the board first, then the texts
 * in the order added, then the hint.
 */
#include "ui/dialogue/readingpopup.h"

#include "core/gamecontext.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"

namespace Velkor::UI {

ReadingPopup::ReadingPopup(GameContext* context, const std::string& picture, float x, float y)
    : context_(context), board_(MakeGuiSurface(context, picture)), helpText_(context, Keys::Glyph::DEFAULT_FONT) {
  board_->translateGrid(x, y, 1.0f);
  helpText_.write(context->i18n->t("ui.help_buttons.close", {{"button", "{gui: ok}"}}), 0.0f, 0.0f, 1.1f);
  helpText_.translateGrid(-1.0f, -7.0f);
  helpText_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_RIGHT);
}

ReadingPopup::~ReadingPopup() = default;

Text& ReadingPopup::addText(const Color& colour) {
  // Each text has its own allocation, so the reference returned stays valid when further texts
  // make the vector grow.
  texts_.push_back(std::make_unique<Text>(context_, Keys::Glyph::DEFAULT_FONT));
  texts_.back()->style().color = colour;
  return *texts_.back();
}

void ReadingPopup::update(double dt) {
  context_->renderer->draw(board_.get(), dt);
  for (const std::unique_ptr<Text>& text : texts_) text->update(dt);
  helpText_.update(dt);
}

void ReadingPopup::actionKeyPressed(GuiAction action) {
  // Other actions, cancel included, leave the popup open.
  if (action == GuiAction::Ok) disposed_ = true;
}

} // namespace Velkor::UI
