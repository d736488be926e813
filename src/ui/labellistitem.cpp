/*
 * Shows one line of text as a selectable list row and runs a stored callback when ok is pressed on
 * it. A new label or position goes to the text at once through write(), while update() runs each
 * frame and adds the brackets after the text when the row is selected. The selection flag has to
 * be set before update() for the brackets to appear in that frame.
 */
#include "ui/labellistitem.h"

#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/utf8string.h"
#include "ui/selector.h"

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
constexpr int CENTRED = Text::ALIGN_CENTER | Text::ALIGN_BLOCK_CENTER_X;
} // namespace

struct LabelListItemImpl {
  GameContext* context;
  std::string label;
  float x = 0.0f;
  float y = 0.0f;
  float rowHeight;
  Text text;
  bool selected = false;
  Selector brackets;
  std::function<void()> callback;

  LabelListItemImpl(GameContext* context_, const std::string& label_, float rowHeight_)
      : context(context_), label(label_), rowHeight(rowHeight_), text(context_, Keys::Glyph::DEFAULT_FONT),
        brackets(context_) {
    write();
  }

  void write() {
    text.write(label, x, y, DEPTH);
    text.align(CENTRED);
  }
};

LabelListItem::LabelListItem(GameContext* context, const std::string& label, float rowHeight)
    : impl_(std::make_unique<LabelListItemImpl>(context, label, rowHeight)) {}

LabelListItem::LabelListItem(LabelListItem&& other) noexcept = default;

LabelListItem::~LabelListItem() = default;

// The brackets enclose the label by its code points, half a cell each.
void LabelListItem::update(double dt) {
  impl_->text.update(dt);
  // An unselected row does not advance its brackets, so their animation pauses until the row is
  // selected again.
  if (!impl_->selected) return;
  // Half of the centred text plus a margin: a text length of 8 puts the left end 2.3 cells left of
  // x, and 8 code points give a width of 4.5.
  const float left = impl_->x - static_cast<float>(impl_->text.length()) * 0.25f - 0.3f;
  const float width = static_cast<float>(UTF8String(impl_->label).codepoints()) * 0.5f + 0.5f;
  impl_->brackets.advance(dt);
  impl_->brackets.render(left, impl_->y + 0.3f, DEPTH, width);
}

void LabelListItem::actionKeyPressed(GuiAction action) {
  // An empty std::function throws when called, so a row without a callback ignores ok.
  if (action == GuiAction::Ok && impl_->callback) impl_->callback();
}

void LabelListItem::actionKeyReleased(GuiAction) {}

Vector2 LabelListItem::gridPosition() const { return Vector2(impl_->x, impl_->y); }

void LabelListItem::setGridPosition(float x, float y) {
  impl_->x = x;
  impl_->y = y;
  impl_->write();
}

float LabelListItem::gridHeight() { return impl_->rowHeight; }

void LabelListItem::setSelected(bool selected) { impl_->selected = selected; }

void LabelListItem::onSelect(std::function<void()> callback) { impl_->callback = std::move(callback); }

void LabelListItem::setColor(unsigned char r, unsigned char g, unsigned char b) { setColor(Color(r, g, b)); }

void LabelListItem::setColor(const Color& color) { impl_->text.style().color = color; }

void LabelListItem::updateText(const std::string& label) {
  impl_->label = label;
  impl_->write();
}

} // namespace Velkor::UI
