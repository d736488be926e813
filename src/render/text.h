#pragma once

#include "core/config.h"
#include "core/guiinputconverter.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "resources/textparser.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

struct GameContext;
class SceneDrawTarget;
class Surface;
class Text;

// The look of a text block, copied onto every glyph it draws.
struct TextStyle {
  Color color = Color::White;
  float alpha = 1.0f;
  float contrast = 1.0f;
  bool visible = true;
};

// A glyph at its grid position: a track of a font or button-glyph sheet.
struct PlacedGlyph {
  Surface* surface = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  std::string track;
  float shift = 0.0f;  // extra x offset from row alignment
};

// Told of every glyph a text block draws, just before it goes to the renderer: the block,
// the glyph's surface as placed and the block's clip rectangle (top, right, bottom, left).
// Tests watch where text lands with it.
class GlyphWatcher {
public:
  virtual ~GlyphWatcher() = default;
  virtual void glyphDrawn(const Text& text, const Surface& glyph, const float clip[4]) = 0;
};

// A block of text with markup, laid out into rows of glyphs at grid positions,
// wrapped at a maximum width, aligned and drawn glyph by glyph.
class Text {
public:
  static constexpr int ALIGN_BLOCK_CENTER_X = 0x1;
  static constexpr int ALIGN_BLOCK_CENTER_Y = 0x2;
  static constexpr int ALIGN_CENTER = 0x4;
  static constexpr int ALIGN_JUSTIFY = 0x8;
  static constexpr int ALIGN_RIGHT = 0x10;
  static constexpr int ALIGN_LEFT = 0x20;

  struct GlyphRow {
    int cells = 0;  // width in units of the font scale
    std::vector<PlacedGlyph> glyphs;
  };

  // profile: the named numbers that live tags show; empty shows nothing.
  Text(GameContext* context, IO::ProfileNumbers profile, const std::string& font);
  Text(GameContext* context, const std::string& font);
  Text(Text&&) noexcept;
  Text& operator=(Text&&) noexcept;
  ~Text();

  // Moves the block; parses and lays it out again only when the text changed.
  void write(std::string text);
  void write(std::string text, float x, float y, float z);
  void write(std::string text, float x, float y, float z, float spacing);
  // Lays the block out again and draws it.
  void update(double dt);
  // The same through target (a recorder in tests); null draws with the context's renderer.
  void update(double dt, SceneDrawTarget* target);

  void translateGrid(float x, float y);
  std::pair<float, float> position() const;
  std::pair<float, float> origin() const;
  void maxWidth(float width);
  void spacing(float spacing);
  float lineHeight() const;
  void capsLock(bool on);
  void align(int flags);
  TextStyle& style();
  void toggleVisibility();
  void clipBounds(float top, float right, float bottom, float left);
  // Draws glyphs up to index n (so n + 1 of them).
  void subString(int n);
  void setInputRenderMode(InputRenderMode mode);
  std::string toString() const;
  uint32_t length() const;
  int lines() const;
  float height() const;

  const std::vector<GlyphRow>& rows() const;
  // The glyphs the next draw shows, at their final grid positions (shift and block
  // offset applied), cut at the glyph limit.
  std::vector<PlacedGlyph> drawList() const;

  // One watcher for every block; null (the default) for none.
  static void Watch(GlyphWatcher* watcher);

private:
  using Node = IO::TextParser::Node;
  using RowOperation = void (Text::*)(GlyphRow&) const;

  void prepareRendering(double dt);
  void collectTextSegment(const std::string& text);
  void collectGameInputSegment(const IO::TextParser::InputNode* node);
  void collectGuiInputSegment(const IO::TextParser::GuiNode* node);
  void renderLiveSegment(const IO::TextParser::LiveTextNode* node);
  void collectInputSegment(JoystickInput button, KeyInput key);
  void collectGlyph(Surface* surface, const std::string& track, float advance, float offsetY);
  void commitRow();
  void moveNextRow();
  void insertLineBreak();
  void setupNewInputGlyphs(const std::string& resourceName);
  bool inputSourceChanged() const;
  float getInputSegmentWidth(const std::string& track) const;
  float tileWidthOf(const Node* node) const;
  void alignContainer();
  void applyStyle(Surface* surface) const;
  void parseTree();
  void renderCollection(SceneDrawTarget* target);

  void alignLeft(GlyphRow& row) const;
  void alignCenter(GlyphRow& row) const;
  void alignRight(GlyphRow& row) const;
  void alignJustify(GlyphRow& row) const;

  std::unique_ptr<GuiInputConverter> guiConverter_;
  std::unique_ptr<Config::Store> store_;
  GameContext* context_;
  IO::ProfileNumbers profile_;
  float fontScale_;
  Surface* fontSheet_;
  std::unique_ptr<Config::Settings> settings_;
  std::string writtenText_;
  std::string parsedText_;
  std::string overlayResource_;
  std::unique_ptr<Surface> overlaySheet_;
  std::unique_ptr<IO::TextParser::RootNode> tree_;
  float lineSpacing_ = 1.0f;
  bool capsLock_ = true;
  std::vector<GlyphRow> rows_;
  int widestRow_ = 0;
  int currentRow_ = -1;  // index into rows_, -1 outside a row
  RowOperation rowOperation_ = &Text::alignLeft;
  int lines_ = 0;
  int glyphLimit_ = INT_MAX;
  InputRenderMode inputRenderMode_ = INPUT_ACTIVE_DEVICE;
  float maxWidth_ = 25.0f;
  int alignment_ = 0;
  float originX_ = 0.0f;
  float originY_ = 0.0f;
  float depth_ = 0.0f;
  float blockOffsetX_ = 0.0f;
  float blockOffsetY_ = 0.0f;
  TextStyle style_;
  float clipTop_ = 1.0f;
  float clipBottom_ = -1.0f;
  float clipLeft_ = -1.0f;
  float clipRight_ = 1.0f;
  float penX_ = 0.0f;
  float penY_ = 0.0f;
};

} // namespace Velkor
