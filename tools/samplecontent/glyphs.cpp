#include "samplecontent/glyphs.h"

#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
// Blank columns between a cap's border and its label.
constexpr int CAP_PADDING = 1;
// Past the highest key code GLFW defines (348).
constexpr int LAST_KEY_CODE = 400;
// Past the highest gamepad button GLFW defines (14); the triggers have codes of their own.
constexpr int LAST_BUTTON = 32;

struct CapStyle {
  Rgba face, border, label;
  bool rounded;
};

const Rgba WHITE{255, 255, 255, 255};
const CapStyle KEY_CAP{{214, 212, 222, 255}, {72, 70, 88, 255}, {28, 26, 40, 255}, false};
const CapStyle BUTTON_CAP{{52, 50, 70, 255}, {156, 150, 182, 255}, {250, 246, 236, 255}, true};

std::vector<uint32_t> FontUnits() {
  std::vector<uint32_t> units;
  for (const auto& entry : Font::FontMap) units.push_back(entry.first);
  std::sort(units.begin(), units.end());
  return units;
}

std::vector<std::string> KeyboardTracks() {
  const InputOverlay overlay;
  std::set<std::string> tracks;
  for (int code = -1; code <= LAST_KEY_CODE; ++code) tracks.insert(overlay.keyboardGlyphTrack(KeyInput(code)));
  return {tracks.begin(), tracks.end()};
}

std::vector<std::string> GamepadTracks() {
  const InputOverlay overlay;
  std::set<std::string> tracks;
  for (int button = -1; button <= LAST_BUTTON; ++button) tracks.insert(overlay.joystickGlyphTrack(JoystickInput(button)));
  for (JoystickInput trigger : {JoyLeftTrigger, JoyRightTrigger}) tracks.insert(overlay.joystickGlyphTrack(trigger));
  return {tracks.begin(), tracks.end()};
}

// What a cap shows for a glyph track, whole: a symbol where one fits, the usual key-cap
// word for the long names, else the name itself.
std::u32string Label(std::string name) {
  static const std::unordered_map<std::string, std::u32string> SYMBOLS = {
      {"plus", U"+"},      {"minus", U"-"},         {"multiply", U"*"},     {"divide", U"/"},
      {"comma", U","},     {"period", U"."},        {"equals", U"="},       {"semi", U";"},
      {"apostrophe", U"'"}, {"l_bracket", U"["},    {"r_bracket", U"]"},    {"backslash", U"\\"},
      {"grave_accent", U"`"}, {"up", U"\u2191"},    {"down", U"\u2193"},    {"left", U"\u2190"},
      {"right", U"\u2192"}, {"space", U"\u2423"},   {"enter", U"\u21B5"},   {"tab", U"\u21E5"},
      {"backspace", U"\u232B"}, {"default", U"?"},  {"unknown", U"?"},
  };
  static const std::unordered_map<std::string, std::string> WORDS = {
      {"delete", "DEL"},      {"caps_lock", "CAPS"},   {"scroll_lock", "SCRLK"}, {"num_lock", "NUMLK"},
      {"print_screen", "PRTSC"}, {"lshift", "SHIFT"},  {"rshift", "SHIFT"},      {"lctrl", "CTRL"},
      {"rctrl", "CTRL"},      {"stick_left", "LS"},    {"stick_right", "RS"},
  };
  for (const std::string prefix : {"xl_", "arr_", "num_"})
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  const auto symbol = SYMBOLS.find(name);
  if (symbol != SYMBOLS.end()) return symbol->second;
  const auto word = WORDS.find(name);
  const std::string text = word != WORDS.end() ? word->second : name;
  std::u32string label;
  for (unsigned char c : text) label += static_cast<char32_t>(std::toupper(c));
  return label;
}

// The columns of a glyph from its first to its last inked one, each a mask of rows.
std::vector<uint16_t> InkColumns(const HexGlyph& glyph) {
  std::vector<uint16_t> columns;
  for (int x = 0; x < glyph.width; ++x) {
    uint16_t mask = 0;
    for (int y = 0; y < 16; ++y)
      if (glyph.pixel(x, y)) mask |= static_cast<uint16_t>(1u << y);
    columns.push_back(mask);
  }
  while (!columns.empty() && columns.back() == 0) columns.pop_back();
  columns.erase(columns.begin(), std::find_if(columns.begin(), columns.end(), [](uint16_t c) { return c != 0; }));
  return columns;
}

// A label's glyphs side by side, one blank column apart.
std::vector<uint16_t> LabelColumns(const HexFont& font, const std::u32string& label) {
  std::vector<uint16_t> columns;
  for (char32_t c : label) {
    if (!columns.empty()) columns.push_back(0);
    const std::vector<uint16_t> glyph = InkColumns(font.at(c));
    columns.insert(columns.end(), glyph.begin(), glyph.end());
  }
  return columns;
}

// A cap is a square cell, or wider when its label needs the room; it sits at the
// left of its frame, as text places a glyph by its left edge.
int CapWidth(const std::vector<uint16_t>& label) {
  return std::max(CELL, static_cast<int>(label.size()) + 2 * (CAP_PADDING + 1));
}

Content::Image Cap(const std::vector<uint16_t>& label, int frameWidth, const CapStyle& style) {
  const int width = CapWidth(label);
  Content::Image cap = Content::Image::Filled(frameWidth, CELL, 0, 0, 0, 0);
  Painter painter(cap);
  painter.fill(0, 0, width, CELL, style.face);
  painter.frame(0, 0, width, CELL, style.border);
  if (style.rounded)
    for (int x : {0, width - 1})
      for (int y : {0, CELL - 1}) painter.put(x, y, Rgba{0, 0, 0, 0});

  int x = (width - static_cast<int>(label.size())) / 2;
  for (uint16_t column : label) {
    for (int y = 1; y < CELL - 1; ++y)
      if (column & (1u << y)) painter.put(x, y, style.label);
    ++x;
  }
  return cap;
}

// All frames of a sheet share one size: the widest cap's.
Sheet GlyphSet(const HexFont& font, const std::vector<std::string>& tracks, const CapStyle& style) {
  std::vector<std::vector<uint16_t>> labels;
  Sheet sheet;
  for (const std::string& track : tracks) {
    labels.push_back(LabelColumns(font, Label(track)));
    sheet.frameWidth = std::max(sheet.frameWidth, CapWidth(labels.back()));
  }
  for (size_t i = 0; i < tracks.size(); ++i) sheet.addFrame(tracks[i], Cap(labels[i], sheet.frameWidth, style));
  return sheet;
}

// White glyphs on transparent cells, the narrow ones centred.
Sheet FontSheet(const HexFont& font) {
  Sheet sheet;
  for (uint32_t unit : FontUnits()) {
    const HexGlyph& glyph = font.at(CodePointOfUnit(unit));
    Content::Image cell = Content::Image::Filled(CELL, CELL, 0, 0, 0, 0);
    Painter painter(cell);
    const int left = (CELL - glyph.width) / 2;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < glyph.width; ++x)
        if (glyph.pixel(x, y)) painter.put(left + x, y, WHITE);
    sheet.addFrame(Font::FontMap.at(unit), std::move(cell));
  }
  return sheet;
}

} // namespace

std::set<uint32_t> GlyphCodePoints() {
  std::set<uint32_t> codePoints;
  for (uint32_t unit : FontUnits()) codePoints.insert(CodePointOfUnit(unit));
  for (const auto& tracks : {KeyboardTracks(), GamepadTracks()})
    for (const std::string& track : tracks)
      for (char32_t c : Label(track)) codePoints.insert(c);
  return codePoints;
}

void AddGlyphResources(const HexFont& font, AtlasBuilder& atlas, Content::ResourcePack& pack) {
  const Sheet letters = FontSheet(font);
  AddSheet(Keys::Glyph::DEFAULT_FONT, letters, atlas, pack);
  AddSheet(Keys::Glyph::SMALL_GUI_FONT, letters, atlas, pack);
  AddSheet(Keys::Glyph::OVERLAY_KEYBOARD, GlyphSet(font, KeyboardTracks(), KEY_CAP), atlas, pack);
  AddSheet(Keys::Glyph::OVERLAY_XBOX, GlyphSet(font, GamepadTracks(), BUTTON_CAP), atlas, pack);
}

} // namespace Velkor::Sample
