#include "samplecontent/glyphs.h"

#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Velkor::Sample {

namespace {

constexpr int CELL = 16;
// A glyph advances half a cell, a wide ("xl_") one a whole cell, and both are half a cell
// high as the default font's letters: a frame is a cell wide and half a cell high, and a
// cap fills no more of it than its glyph advances, less a column that keeps neighbours apart.
constexpr int FRAME_WIDTH = CELL;
constexpr int FRAME_HEIGHT = CELL / 2;
constexpr int NARROW_FACE = CELL / 2 - 1;
constexpr int WIDE_FACE = CELL - 1;
// Label rows: the face's top row stays blank, its bottom row is the key's edge.
constexpr int LABEL_TOP = 1;
// Past the highest key code GLFW defines (348).
constexpr int LAST_KEY_CODE = 400;
// Past the highest gamepad button GLFW defines (14); the triggers have codes of their own.
constexpr int LAST_BUTTON = 32;

// margin: the blank columns of face kept beside the label on either side.
struct CapStyle {
  Rgba face, border, label;
  bool rounded;
  int margin;
};

const Rgba WHITE{255, 255, 255, 255};
const Rgba CLEAR{0, 0, 0, 0};
const CapStyle KEY_CAP{{214, 212, 222, 255}, {72, 70, 88, 255}, {28, 26, 40, 255}, false, 1};
const CapStyle BUTTON_CAP{{52, 50, 70, 255}, {156, 150, 182, 255}, {250, 246, 236, 255}, true, 1};

// The shoulder buttons and the stick presses. A gamepad cap keeps a column of face either
// side of its label, which leaves room for one letter: the cap shows the side, and its shape
// the button: a bumper has a lip along its top, a trigger an arched top, a stick is round.
enum class Shoulder { BUMPER, TRIGGER, STICK };
struct ShoulderCap {
  char32_t side;
  Shoulder shape;
};

const std::unordered_map<std::string, ShoulderCap>& ShoulderCaps() {
  static const std::unordered_map<std::string, ShoulderCap> caps = {
      {"lb", {U'L', Shoulder::BUMPER}},         {"rb", {U'R', Shoulder::BUMPER}},
      {"lt", {U'L', Shoulder::TRIGGER}},        {"rt", {U'R', Shoulder::TRIGGER}},
      {"stick_left", {U'L', Shoulder::STICK}}, {"stick_right", {U'R', Shoulder::STICK}},
  };
  return caps;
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

// A pixel font five rows high for the caps' labels, "#" for ink.
using MiniGlyph = std::array<const char*, 5>;
const std::unordered_map<char32_t, MiniGlyph>& MiniFont() {
  static const std::unordered_map<char32_t, MiniGlyph> font = {
      {U'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {U'B', {"##.", "#.#", "##.", "#.#", "##."}},
      {U'C', {".##", "#..", "#..", "#..", ".##"}}, {U'D', {"##.", "#.#", "#.#", "#.#", "##."}},
      {U'E', {"###", "#..", "##.", "#..", "###"}}, {U'F', {"###", "#..", "##.", "#..", "#.."}},
      {U'G', {".##", "#..", "#.#", "#.#", ".##"}}, {U'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
      {U'I', {"###", ".#.", ".#.", ".#.", "###"}}, {U'J', {"..#", "..#", "..#", "#.#", ".#."}},
      {U'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {U'L', {"#..", "#..", "#..", "#..", "###"}},
      {U'M', {"#.#", "###", "###", "#.#", "#.#"}}, {U'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
      {U'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {U'P', {"##.", "#.#", "##.", "#..", "#.."}},
      {U'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {U'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
      {U'S', {".##", "#..", ".#.", "..#", "##."}}, {U'T', {"###", ".#.", ".#.", ".#.", ".#."}},
      {U'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {U'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
      {U'W', {"#.#", "#.#", "###", "###", "#.#"}}, {U'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
      {U'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {U'Z', {"###", "..#", ".#.", "#..", "###"}},
      {U'0', {"###", "#.#", "#.#", "#.#", "###"}}, {U'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {U'2', {"##.", "..#", ".#.", "#..", "###"}}, {U'3', {"##.", "..#", ".#.", "..#", "##."}},
      {U'4', {"#.#", "#.#", "###", "..#", "..#"}}, {U'5', {"###", "#..", "##.", "..#", "##."}},
      {U'6', {".##", "#..", "###", "#.#", "###"}}, {U'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {U'8', {"###", "#.#", "###", "#.#", "###"}}, {U'9', {"###", "#.#", "###", "..#", "##."}},
      {U'+', {"...", ".#.", "###", ".#.", "..."}}, {U'-', {"...", "...", "###", "...", "..."}},
      {U'*', {"...", "#.#", ".#.", "#.#", "..."}}, {U'/', {"..#", "..#", ".#.", "#..", "#.."}},
      {U',', {"...", "...", "...", ".#.", "#.."}}, {U'.', {"...", "...", "...", "...", ".#."}},
      {U'=', {"...", "###", "...", "###", "..."}}, {U';', {"...", ".#.", "...", ".#.", "#.."}},
      {U'\'', {".#.", ".#.", "...", "...", "..."}}, {U'[', {"##.", "#..", "#..", "#..", "##."}},
      {U']', {".##", "..#", "..#", "..#", ".##"}}, {U'\\', {"#..", "#..", ".#.", "..#", "..#"}},
      {U'`', {"#..", ".#.", "...", "...", "..."}}, {U'?', {"##.", "..#", ".#.", "...", ".#."}},
      {U'\u2191', {"..#..", ".###.", "#.#.#", "..#..", "..#.."}},
      {U'\u2193', {"..#..", "..#..", "#.#.#", ".###.", "..#.."}},
      {U'\u2190', {"..#..", ".#...", "#####", ".#...", "..#.."}},
      {U'\u2192', {"..#..", "...#.", "#####", "...#.", "..#.."}},
      {U'\u2423', {".........", ".........", ".........", "#.......#", "#########"}},
      {U'\u21B5', {"......#", "......#", "..#...#", ".######", "..#...."}},
      {U'\u21E5', {"......#", "....#.#", "#######", "....#.#", "......#"}},
      // Backspace's own sign, a tag pointing left with an x cut out: an arrow, however long,
      // reads as the Left arrow's cap.
      {U'\u232B', {"..###########", ".#####.#.####", "#######.#####", ".#####.#.####", "..###########"}},
      {U'\u2261', {"#####", ".....", "#####", ".....", "#####"}},
      {U'\u29C9', {"###..", "#.#..", "#####", "..#.#", "..###"}},
      {U'\u2302', {"...#...", "..###..", ".#####.", ".##.##.", ".##.##."}},
  };
  return font;
}

// Narrower letters for labels that do not fit their cap in the letters above.
const std::unordered_map<char32_t, MiniGlyph>& CondensedLetters() {
  static const std::unordered_map<char32_t, MiniGlyph> letters = {
      {U'C', {".#", "#.", "#.", "#.", ".#"}}, {U'E', {"##", "#.", "##", "#.", "##"}},
      {U'F', {"##", "#.", "##", "#.", "#."}}, {U'L', {"#.", "#.", "#.", "#.", "##"}},
      {U'P', {"##", "##", "#.", "#.", "#."}}, {U'S', {"##", "#.", "##", ".#", "##"}},
  };
  return letters;
}

// Letters a single-letter cap draws wider, where three columns read poorly.
const std::unordered_map<char32_t, MiniGlyph>& WideLetters() {
  static const std::unordered_map<char32_t, MiniGlyph> letters = {
      {U'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {U'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
      {U'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {U'Q', {".###.", "#...#", "#.#.#", "#..#.", ".##.#"}},
  };
  return letters;
}

bool Wide(const std::string& track) { return track.compare(0, 3, "xl_") == 0; }

// What a cap shows for a glyph track, whole: a symbol where one fits, a key-cap word of
// at most four letters for the long names, else the name itself. The page keys show an
// arrow and the home key a house, as no four letters of theirs fit a cap.
std::u32string Label(std::string name) {
  static const std::unordered_map<std::string, std::u32string> SYMBOLS = {
      {"plus", U"+"},      {"minus", U"-"},         {"multiply", U"*"},     {"divide", U"/"},
      {"comma", U","},     {"period", U"."},        {"equals", U"="},       {"semi", U";"},
      {"apostrophe", U"'"}, {"l_bracket", U"["},    {"r_bracket", U"]"},    {"backslash", U"\\"},
      {"grave_accent", U"`"}, {"up", U"\u2191"},    {"down", U"\u2193"},    {"left", U"\u2190"},
      {"right", U"\u2192"}, {"space", U"\u2423"},   {"enter", U"\u21B5"},   {"tab", U"\u21E5"},
      {"backspace", U"\u232B"}, {"default", U"?"},  {"unknown", U"?"},      {"start", U"\u2261"},
      {"back", U"\u29C9"},  {"home", U"\u2302"},   {"pgup", U"PG\u2191"},  {"pgdn", U"PG\u2193"},
  };
  static const std::unordered_map<std::string, std::string> WORDS = {
      {"delete", "DEL"},      {"caps_lock", "CAPS"},   {"scroll_lock", "SCRL"}, {"num_lock", "NUM"},
      {"print_screen", "PRSC"}, {"lshift", "SHFT"},    {"rshift", "SHFT"},      {"lctrl", "CTRL"},
      {"rctrl", "CTRL"},      {"pause", "PAUS"},       {"altgr", "ALTG"},
  };
  for (const std::string prefix : {"xl_", "arr_"})
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  // The digits, not the num lock key.
  if (name.size() == 5 && name.compare(0, 4, "num_") == 0) name.erase(0, 4);
  const auto symbol = SYMBOLS.find(name);
  if (symbol != SYMBOLS.end()) return symbol->second;
  const auto word = WORDS.find(name);
  const std::string text = word != WORDS.end() ? word->second : name;
  std::u32string label;
  for (unsigned char c : text) label += static_cast<char32_t>(std::toupper(c));
  return label;
}

// One glyph of a label as columns, each a mask of its rows.
std::vector<uint8_t> GlyphColumns(const MiniGlyph& glyph) {
  std::vector<uint8_t> columns;
  const int width = static_cast<int>(std::string(glyph[0]).size());
  for (int x = 0; x < width; ++x) {
    uint8_t mask = 0;
    for (int y = 0; y < 5; ++y)
      if (glyph[y][x] == '#') mask |= static_cast<uint8_t>(1u << y);
    columns.push_back(mask);
  }
  return columns;
}

// A label's glyphs side by side, one blank column apart, the given letters condensed; with
// kerning a glyph closes up to the one before where no two inked pixels would touch, not
// even corner to corner. Each column a mask of its rows.
std::vector<uint8_t> LayOut(const std::u32string& label, const std::string& track, const std::u32string& condensed,
                            bool kerning) {
  std::vector<uint8_t> columns;
  for (char32_t c : label) {
    const auto* font = label.size() == 1 && WideLetters().count(c) != 0 ? &WideLetters() : &MiniFont();
    if (condensed.find(c) != std::u32string::npos) font = &CondensedLetters();
    const auto glyph = font->find(c);
    if (glyph == font->end()) throw std::runtime_error("no cap letter for the glyph " + track);
    const std::vector<uint8_t> next = GlyphColumns(glyph->second);
    if (!columns.empty()) {
      const uint8_t last = columns.back(), first = next.front();
      const bool apart = (last & static_cast<uint8_t>(first | first << 1 | first >> 1)) == 0;
      if (!kerning || !apart) columns.push_back(0);
    }
    columns.insert(columns.end(), next.begin(), next.end());
  }
  return columns;
}

// A label too wide for its room condenses letters one kind at a time, those that read best
// narrow first, and kerns only when that is not enough.
std::vector<uint8_t> LabelColumns(const std::u32string& label, const std::string& track, int room) {
  const std::u32string order = U"SLFECP";
  for (size_t n = 0; n <= order.size(); ++n) {
    std::vector<uint8_t> columns = LayOut(label, track, order.substr(0, n), false);
    if (static_cast<int>(columns.size()) <= room) return columns;
  }
  return LayOut(label, track, order, true);
}

// Clears the corners of a gamepad cap's face (width wide) to its shape.
void ShapeCap(Painter& painter, int width, const ShoulderCap* shoulder) {
  const int right = width - 1, bottom = FRAME_HEIGHT - 1;
  for (int x : {0, right})
    for (int y : {0, bottom}) painter.put(x, y, CLEAR);
  if (shoulder == nullptr) return;
  switch (shoulder->shape) {
  case Shoulder::BUMPER: break;
  case Shoulder::TRIGGER:
    for (int x : {0, right}) painter.put(x, 1, CLEAR);
    for (int x : {1, right - 1}) painter.put(x, 0, CLEAR);
    break;
  case Shoulder::STICK:
    for (int x : {0, right}) {
      painter.put(x, 1, CLEAR);
      painter.put(x, bottom - 2, CLEAR);
      painter.put(x, bottom - 1, CLEAR);
    }
    for (int x : {1, right - 1}) {
      painter.put(x, 0, CLEAR);
      painter.put(x, bottom - 1, CLEAR);
      painter.put(x, bottom, CLEAR);
    }
    break;
  }
}

// The cap at the left of its frame, as text places a glyph by its left edge: as wide as
// the glyph advances, the label centred on it.
Content::Image Cap(const std::string& track, const CapStyle& style) {
  const int width = Wide(track) ? WIDE_FACE : NARROW_FACE;
  const auto found = style.rounded ? ShoulderCaps().find(track) : ShoulderCaps().end();
  const ShoulderCap* shoulder = found != ShoulderCaps().end() ? &found->second : nullptr;
  // A letter on the face's edge blurs into the clear column beside it once drawn larger.
  const int room = width - 2 * style.margin;
  const std::vector<uint8_t> label =
      LabelColumns(shoulder != nullptr ? std::u32string(1, shoulder->side) : Label(track), track, room);
  if (static_cast<int>(label.size()) > room) throw std::runtime_error("the cap label of " + track + " is too wide");
  Content::Image cap = Content::Image::Filled(FRAME_WIDTH, FRAME_HEIGHT, 0, 0, 0, 0);
  Painter painter(cap);
  painter.fill(0, 0, width, FRAME_HEIGHT - 1, style.face);
  painter.fill(0, FRAME_HEIGHT - 1, width, 1, style.border);
  if (shoulder != nullptr && shoulder->shape == Shoulder::BUMPER) painter.fill(1, 0, width - 2, 1, style.border);
  if (style.rounded) ShapeCap(painter, width, shoulder);

  int x = (width - static_cast<int>(label.size()) + 1) / 2;
  for (uint8_t column : label) {
    for (int y = 0; y < 5; ++y)
      if (column & (1u << y)) painter.put(x, LABEL_TOP + y, style.label);
    ++x;
  }
  return cap;
}

Sheet GlyphSet(const std::vector<std::string>& tracks, const CapStyle& style) {
  Sheet sheet;
  sheet.frameWidth = FRAME_WIDTH;
  sheet.frameHeight = FRAME_HEIGHT;
  for (const std::string& track : tracks) sheet.addFrame(track, Cap(track, style));
  return sheet;
}

std::vector<uint32_t> FontUnits() {
  std::vector<uint32_t> units;
  for (const auto& entry : Font::FontMap) units.push_back(entry.first);
  std::sort(units.begin(), units.end());
  return units;
}

// The small font is drawn at about a screen pixel a pixel and filtered twice, into the frame
// buffer and onto the window, which fades a diagonal one pixel wide: N's, doubled, keeps the
// letter from reading as a lowercase n.
HexGlyph SmallFontGlyph(uint32_t codePoint, const HexGlyph& unifont) {
  HexGlyph glyph = unifont;
  if (codePoint != U'N') return glyph;
  for (int y = 0; y < 16; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < unifont.width; ++x)
      if (unifont.pixel(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    // Each pixel between the stems also inks the one to its right.
    for (int x = first + 1; x < last; ++x)
      if (unifont.pixel(x, y)) glyph.rows[y] = static_cast<uint16_t>(glyph.rows[y] | (1u << (14 - x)));
  }
  return glyph;
}

// White glyphs on transparent cells, the narrow ones centred.
Sheet FontSheet(const HexFont& font, bool small) {
  Sheet sheet;
  for (uint32_t unit : FontUnits()) {
    const uint32_t codePoint = CodePointOfUnit(unit);
    const HexGlyph& unifont = font.at(codePoint);
    const HexGlyph glyph = small ? SmallFontGlyph(codePoint, unifont) : unifont;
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
  return codePoints;
}

void AddGlyphResources(const HexFont& font, AtlasBuilder& atlas, Content::ResourcePack& pack) {
  AddSheet(Keys::Glyph::DEFAULT_FONT, FontSheet(font, false), atlas, pack);
  AddSheet(Keys::Glyph::SMALL_GUI_FONT, FontSheet(font, true), atlas, pack);
  AddSheet(Keys::Glyph::OVERLAY_KEYBOARD, GlyphSet(KeyboardTracks(), KEY_CAP), atlas, pack);
  AddSheet(Keys::Glyph::OVERLAY_XBOX, GlyphSet(GamepadTracks(), BUTTON_CAP), atlas, pack);
}

} // namespace Velkor::Sample
