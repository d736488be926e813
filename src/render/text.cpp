/*
 * Lays marked-up text out as rows of glyphs and draws them one by one. write() parses changed text
 * into a tree and lays it out; update() lays the same tree out again, so changed bindings, live
 * numbers, origin or width show up without a new parse, and then draws. Layout moves a pen over
 * the tree's nodes, with y falling from row to row, and afterwards stores alignment as shifts that
 * drawList() turns into final positions. Glyphs from one sheet share a single surface, which is
 * set up anew right before each draw.
 */
#include "render/text.h"

#include "core/gamecontext.h"
#include "core/userdata.h"
#include "render/animation.h"
#include "render/fontcache.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/utf8string.h"

#include <algorithm>

namespace Velkor {

namespace {

constexpr uint32_t LINE_FEED = 0x0A;

// Laid-out texts share one parser; it keeps no state between calls.
const IO::TextParser parser;

// Not owned: whoever sets a watcher has to reset it to null before destroying it.
GlyphWatcher* watcher = nullptr;

} // namespace

Text::Text(GameContext* context, IO::ProfileNumbers profile, const std::string& font)
    : guiConverter_(std::make_unique<GuiInputConverter>()),
      store_(std::make_unique<Config::Store>(UserData::Path())),
      context_(context),
      profile_(std::move(profile)) {
  const Font::FontFace face = Font::Cache::get().font(font);
  fontScale_ = face.scale;
  // The font sheet belongs to the cache; only the button-glyph sheet is owned by the block.
  fontSheet_ = face.sheet;
  settings_ = store_->createWritableSettings();
  fontSheet_->scaleGrid(fontScale_, fontScale_);
  fontSheet_->enableClipping();
  fontSheet_->clipBounds(1.0f, 1.0f, -1.0f, -1.0f);
}

Text::Text(GameContext* context, const std::string& font) : Text(context, IO::ProfileNumbers(), font) {}

// Defined here because the header only declares Surface, which unique_ptr needs complete to
// delete. The sheet pointers in rows_ stay valid after a move, since the sheets keep their
// addresses.
Text::Text(Text&&) noexcept = default;
Text& Text::operator=(Text&&) noexcept = default;
Text::~Text() = default;

void Text::write(std::string text) {
  write(std::move(text), 0.0f, 0.0f, 1.0f);
}

void Text::write(std::string text, float x, float y, float z) {
  originX_ = x;
  originY_ = y;
  depth_ = z;
  // With equal text the new origin shows only after the next update(), as rows_ keeps its old
  // positions. Writing empty text to a fresh block also stops here and leaves tree_ null.
  if (text == writtenText_) return;
  writtenText_ = text;
  parsedText_ = std::move(text);
  parseTree();
  // A zero step, so rows(), lines() and height() are right at once without advancing an animation.
  prepareRendering(0.0);
}

void Text::write(std::string text, float x, float y, float z, float spacing) {
  lineSpacing_ = spacing;
  write(std::move(text), x, y, z);
}

void Text::update(double dt) { update(dt, nullptr); }

void Text::update(double dt, SceneDrawTarget* target) {
  // Nothing was parsed yet, and the layout below reads tree_ unchecked.
  if (!tree_) return;
  prepareRendering(dt);
  renderCollection(target);
}

void Text::parseTree() {
  tree_ = parser.parse(parsedText_, profile_);
}

// Rebuilds the whole layout from the tree. The order at the end matters: the last row must be
// committed before the block is aligned, because height() counts the rows, and before the row
// operation runs, because that uses the trimmed cell counts.
void Text::prepareRendering(double dt) {
  if (overlaySheet_ && overlaySheet_->animation) overlaySheet_->animation->generateTexel(dt);

  rows_.clear();
  lines_ = 0;
  currentRow_ = -1;
  blockOffsetX_ = 0.0f;
  blockOffsetY_ = 0.0f;
  widestRow_ = 0;
  penX_ = originX_;
  penY_ = originY_;

  for (const auto& child : tree_->children) {
    const Node* node = child.get();
    // Nothing stands before a node at the start of a row, so it never wraps there.
    const float used = penX_ - originX_;
    // Rows wrap between nodes, not inside one. At font scale 0.5 and width 25, with 20 used, a
    // node of length 10 needs 5 and just fits; one of length 11 needs 5.5 and starts a new row. A
    // node wider than the whole row simply runs over.
    if (used > 0.0f && maxWidth_ < tileWidthOf(node) + used) insertLineBreak();

    switch (node->type) {
    case Node::TEXT_NODE:
      collectTextSegment(static_cast<const IO::TextParser::TextNode*>(node)->text);
      break;
    case Node::INPUT_NODE:
      collectGameInputSegment(static_cast<const IO::TextParser::InputNode*>(node));
      break;
    case Node::GUI_NODE:
      collectGuiInputSegment(static_cast<const IO::TextParser::GuiNode*>(node));
      break;
    case Node::LIVE_NODE:
      renderLiveSegment(static_cast<const IO::TextParser::LiveTextNode*>(node));
      break;
    case Node::ROOT_NODE:
      break;
    }
  }
  commitRow();
  alignContainer();
  for (GlyphRow& row : rows_) (this->*rowOperation_)(row);
}

// Each character takes one cell, a font scale wide; a line feed takes none. Upper case is applied
// here rather than in the parser, so capsLock() works without a new parse.
void Text::collectTextSegment(const std::string& text) {
  const UTF8String plain(text);
  const UTF8String units = capsLock_ ? plain.uppercase() : plain;
  for (uint32_t unit : units) {
    if (unit == LINE_FEED)
      insertLineBreak();
    else
      collectGlyph(fontSheet_, Font::GlyphTrack(unit), fontScale_, 0.0f);
  }
}

void Text::collectGameInputSegment(const IO::TextParser::InputNode* node) {
  collectInputSegment(settings_->reverseJoystick(node->action), settings_->reverseKeyboard(node->action));
}

void Text::collectGuiInputSegment(const IO::TextParser::GuiNode* node) {
  collectInputSegment(guiConverter_->reverseJoystick(node->action), guiConverter_->reverseKeyboard(node->action));
}

void Text::renderLiveSegment(const IO::TextParser::LiveTextNode* node) {
  if (!profile_) return;
  collectTextSegment(node->value());
}

void Text::collectInputSegment(JoystickInput button, KeyInput key) {
  const InputOverlay* overlay = OverlayManager::instance();
  const std::string track = overlay->glyphTrack(button, key, inputRenderMode_);
  // The new sheet replaces and destroys the old one. rows_ was cleared when this layout began, so
  // no glyph of the previous layout still points at it.
  if (inputSourceChanged()) setupNewInputGlyphs(overlay->resource(inputRenderMode_));
  if (!overlaySheet_) return;
  // Button glyphs have a fixed size whatever the font scale, so they are raised by half the
  // difference: 0.125 at scale 0.25, nothing at 0.5.
  collectGlyph(overlaySheet_.get(), track, getInputSegmentWidth(track), 0.5f * (0.5f - fontScale_));
}

void Text::collectGlyph(Surface* surface, const std::string& track, float advance, float offsetY) {
  if (currentRow_ < 0) moveNextRow();
  // Taken after moveNextRow(), which may reallocate rows_ and would leave an earlier reference
  // dangling.
  GlyphRow& row = rows_[currentRow_];
  row.glyphs.push_back(PlacedGlyph{surface, penX_, penY_ + offsetY, track, 0.0f});
  // Button glyphs can span several cells: 0.5 wide at font scale 0.25 counts as 2. Fractions are
  // cut off here, while the pen moves by the full advance.
  row.cells += static_cast<int>(advance / fontScale_);
  penX_ += advance;
}

void Text::commitRow() {
  if (currentRow_ < 0) return;
  GlyphRow& row = rows_[currentRow_];
  // A blank row stays in rows_ and still counts for lines() and height().
  if (row.cells == 0) return;
  // Trailing spaces take no room, so centred and right-aligned rows ignore them.
  while (row.cells > 0 && !row.glyphs.empty() && row.glyphs.back().track == Font::SPACE) {
    row.glyphs.pop_back();
    --row.cells;
  }
  widestRow_ = std::max(widestRow_, row.cells);
}

void Text::moveNextRow() {
  rows_.emplace_back();
  currentRow_ = static_cast<int>(rows_.size()) - 1;
}

void Text::insertLineBreak() {
  // Commits first, because commitRow() works on the current row and moveNextRow() changes which
  // one that is.
  commitRow();
  moveNextRow();
  penX_ = originX_;
  penY_ -= lineHeight();
}

void Text::setupNewInputGlyphs(const std::string& resourceName) {
  const Resource& resource = context_->resources.at(resourceName);
  overlaySheet_ = Font::MakeGlyphSheet(context_->composer, resource);
  // Set last: if making the sheet throws, the name still differs and the next layout tries again.
  overlayResource_ = resourceName;
}

bool Text::inputSourceChanged() const {
  return OverlayManager::instance()->resource(inputRenderMode_) != overlayResource_;
}

float Text::getInputSegmentWidth(const std::string& track) const {
  // Widths are in grid units and do not follow the font scale.
  return track.size() >= 2 && track.compare(0, 2, "xl") == 0 ? 1.0f : 0.5f;
}

float Text::tileWidthOf(const Node* node) const {
  return static_cast<float>(node->length()) * fontScale_;
}

void Text::alignContainer() {
  // Positions are cell centres, hence the 1 and the 0.5: width 25 gives -12. Three rows at font
  // scale and spacing 1 have height 3 and move up by 1, so from origin 0 they land at 1, 0 and -1.
  if (alignment_ & ALIGN_BLOCK_CENTER_X) blockOffsetX_ = (1.0f - maxWidth_) * 0.5f;
  if (alignment_ & ALIGN_BLOCK_CENTER_Y) blockOffsetY_ = height() * 0.5f - 0.5f;
  lines_ = static_cast<int>(rows_.size());
}

// Does nothing, so that rowOperation_ can be called without a null check.
void Text::alignLeft(GlyphRow&) const {}

void Text::alignCenter(GlyphRow& row) const {
  if (row.glyphs.empty()) return;
  // Only the first glyph is shifted, since drawList() carries shifts along the row. Width 25 at
  // scale 0.5 is 50 cells; a row of 10 leaves 40, half of which is 20 cells or 10 grid units.
  row.glyphs.front().shift = (maxWidth_ / fontScale_ - static_cast<float>(row.cells)) * 0.5f * fontScale_;
}

void Text::alignRight(GlyphRow& row) const {
  if (row.glyphs.empty()) return;
  row.glyphs.front().shift = (maxWidth_ / fontScale_ - static_cast<float>(row.cells)) * fontScale_;
}

// Hands the free cells to the spaces one at a time from the left, in as many passes as it takes: 6
// free cells over 4 spaces widen them by 2, 2, 1 and 1. A row without spaces ends after one pass.
// The last row is recognised by its address, so the argument must be an element of rows_.
void Text::alignJustify(GlyphRow& row) const {
  int freeCells = static_cast<int>(maxWidth_ / fontScale_) - row.cells;
  if (row.glyphs.empty() || &row == &rows_.back() || freeCells <= 0) return;
  bool metSpace = true;
  while (freeCells > 0 && metSpace) {
    metSpace = false;
    for (PlacedGlyph& glyph : row.glyphs) {
      if (glyph.track != Font::SPACE) continue;
      metSpace = true;
      glyph.shift += fontScale_;
      if (--freeCells == 0) break;
    }
  }
}

std::vector<PlacedGlyph> Text::drawList() const {
  std::vector<PlacedGlyph> glyphs;
  int drawn = 0;
  for (const GlyphRow& row : rows_) {
    float shift = 0.0f;
    for (const PlacedGlyph& glyph : row.glyphs) {
      shift += glyph.shift;
      glyphs.push_back(PlacedGlyph{glyph.surface, glyph.x + shift + blockOffsetX_, glyph.y + blockOffsetY_,
                                   glyph.track, 0.0f});
      // The count runs across rows and includes spaces. As the test follows the push, a limit of 2
      // returns after the third glyph.
      if (drawn++ >= glyphLimit_) return glyphs;
    }
  }
  return glyphs;
}

void Text::renderCollection(SceneDrawTarget* target) {
  for (const PlacedGlyph& glyph : drawList()) {
    Surface* surface = glyph.surface;
    if (surface->animation) surface->animation->setTrack(glyph.track, false, false, false);
    // Track, position, style and clip all overwrite what the previous glyph left on the shared
    // surface, so each glyph has to be drawn before the next is set up.
    surface->translateGrid(glyph.x, glyph.y, depth_);
    applyStyle(surface);
    surface->enableClipping();
    surface->clipBounds(clipTop_, clipRight_, clipBottom_, clipLeft_);
    if (watcher != nullptr) {
      const float clip[4] = {clipTop_, clipRight_, clipBottom_, clipLeft_};
      watcher->glyphDrawn(*this, *surface, clip);
    }
    if (target != nullptr)
      target->draw(surface, 0.0);
    else
      context_->renderer->draw(surface, 0.0);
  }
}

void Text::Watch(GlyphWatcher* w) { watcher = w; }

void Text::applyStyle(Surface* surface) const {
  surface->alpha(style_.alpha);
  surface->contrast = style_.contrast;
  surface->color(style_.color);
  surface->visible = style_.visible;
}

// Moves only the origin; the glyphs in rows_ follow at the next layout.
void Text::translateGrid(float x, float y) {
  originX_ = x;
  originY_ = y;
}

std::pair<float, float> Text::position() const {
  return {originX_, originY_};
}

std::pair<float, float> Text::origin() const {
  return {originX_, originY_};
}

void Text::maxWidth(float width) {
  maxWidth_ = width;
}

void Text::spacing(float spacing) {
  lineSpacing_ = spacing;
}

float Text::lineHeight() const {
  return fontScale_ * lineSpacing_;
}

void Text::capsLock(bool on) {
  capsLock_ = on;
}

// When several row flags are set, justify wins over right and right over centre; anything else is
// left. The block flags combine freely with these and are read during layout.
void Text::align(int flags) {
  alignment_ = flags;
  if (flags & ALIGN_JUSTIFY)
    rowOperation_ = &Text::alignJustify;
  else if (flags & ALIGN_RIGHT)
    rowOperation_ = &Text::alignRight;
  else if (flags & ALIGN_CENTER)
    rowOperation_ = &Text::alignCenter;
  else
    rowOperation_ = &Text::alignLeft;
}

TextStyle& Text::style() {
  return style_;
}

void Text::toggleVisibility() {
  style_.visible = !style_.visible;
}

void Text::clipBounds(float top, float right, float bottom, float left) {
  clipTop_ = top;
  clipRight_ = right;
  clipBottom_ = bottom;
  clipLeft_ = left;
}

void Text::subString(int n) {
  glyphLimit_ = n;
}

void Text::setInputRenderMode(InputRenderMode mode) {
  inputRenderMode_ = mode;
}

// The text as given to write(), with its markup and its own letter case.
std::string Text::toString() const {
  return writtenText_;
}

uint32_t Text::length() const {
  return tree_ ? tree_->length() : 0;
}

int Text::lines() const {
  return lines_;
}

float Text::height() const {
  // The last row adds only its glyph height, without line spacing: three rows at scale 0.5 and
  // spacing 1.5 give 2.25 - 0.25 = 2.
  return static_cast<float>(rows_.size()) * lineHeight() - (lineHeight() - fontScale_);
}

const std::vector<Text::GlyphRow>& Text::rows() const {
  return rows_;
}

} // namespace Velkor
