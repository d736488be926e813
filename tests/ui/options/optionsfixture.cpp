/*
 * Sets up the game services that the option screens need without a window, and turns the draws
 * they record back into texts that a test can compare. The constructor points the user folder at a
 * temporary one before it resets the settings, then fills the context with the services that the
 * pages use. After a draw, runs() sorts the recorded glyphs into reading order and joins them into
 * runs, on which the text queries are built. Settings are checked in the file on disk, not in
 * memory.
 */
#include "ui/options/optionsfixture.h"

#include "core/configfile.h"
#include "core/jsonio.h"
#include "core/userdata.h"
#include "core/utf8.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "resources/utf8string.h"
#include "support/textfixture.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <cmath>

namespace Velkor::Tests {

namespace {

// Glyphs further apart than this belong to different text blocks.
constexpr float GAP = 0.9f;

// Splits a unit into its bytes, highest first, and skips leading zeros: 0x0000C384 gives the two
// bytes C3 84, and 0 gives an empty string.
std::string Bytes(uint32_t unit) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto byte = static_cast<unsigned char>((unit >> shift) & 0xFF);
    if (byte != 0 || !bytes.empty()) bytes += static_cast<char>(byte);
  }
  return bytes;
}

bool IsFont(const std::string& resource) {
  return resource == Keys::Glyph::DEFAULT_FONT || resource == Keys::Glyph::SMALL_GUI_FONT;
}

} // namespace

std::string Shown(const std::string& text) {
  std::string shown;
  for (uint32_t unit : UTF8String(text).uppercase()) shown += Bytes(unit);
  return shown;
}

Rgb ColourOf(const Draw& draw) {
  // Rounds, because a float such as 16/255 times 255 may end just below 16 and would be cut to 15.
  const auto byte = [](float f) { return static_cast<int>(std::lround(f * 255.0f)); };
  return {byte(draw.color.r), byte(draw.color.g), byte(draw.color.b)};
}

OptionsTest::OptionsTest() {
  UserData::OverridePath(user.path());
  // The settings context is shared by the whole process, so one left by an earlier test must go
  // before this test's folder is read.
  Config::Store::DestroyCurrentContext();
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  atlas = Pak::Atlas::Parse("resources.pak");
  composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_HEADLESS);
  i18n = std::make_unique<I18n>(I18n::ReadLanguages(), Intl::DEFAULT_LANG);
  i18n->setAllowFailure(false);
  context.resources = atlas->resourceIndex();
  context.composer = composer.get();
  context.renderer = &renderer;
  context.audio = &sounds;
  context.events = &events;
  context.i18n = i18n.get();
  RegisterFonts(composer.get(), context.resources);
  // The overlay manager is shared as well, so the controller is named for each test and does not
  // depend on the one before.
  OverlayManager::instance()->handle(Event::JoystickChanged{"Xbox Controller"});
}

// Runs before the members are destroyed, so the font cache is emptied while the composer and the
// atlas still exist.
OptionsTest::~OptionsTest() {
  Font::Cache::get().clear();
  Config::Store::DestroyCurrentContext();
  UserData::OverridePath(UserFolder());
}

boost::property_tree::ptree OptionsTest::config() const { return Json::ReadFile(user.file("config.json")); }

// A key that is not in the file gives the default instead of throwing, so a test can check that a
// binding is gone.
std::string OptionsTest::stored(const std::string& key) const { return config().get<std::string>(key, ""); }

void OptionsTest::seed(const Config::SettingsContext& settings) const {
  Config::SaveContext(settings, Utf8::ToWide(user.path()));
}

std::vector<TextRun> OptionsTest::runs() const {
  std::vector<Draw> glyphs;
  for (const Draw& d : target.draws)
    if (d.visible && IsFont(d.resource)) glyphs.push_back(d);
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Draw& a, const Draw& b) {
    // Higher rows come first, since y grows upwards; glyphs within 0.01 of each other count as one
    // row and go from left to right.
    if (std::fabs(a.y - b.y) > 0.01f) return a.y > b.y;
    return a.x < b.x;
  });
  std::vector<TextRun> found;
  const Draw* last = nullptr;
  for (const Draw& d : glyphs) {
    // Glyphs of one text are 0.5 apart and stay together, while a step of 1.0 on the same row
    // starts a new run. The run takes its position and colour from its first glyph.
    if (last == nullptr || std::fabs(last->y - d.y) > 0.01f || d.x - last->x > GAP)
      found.push_back(TextRun{"", d.x, d.y, ColourOf(d)});
    // The track name has three characters before the hexadecimal code of the glyph.
    found.back().text += Bytes(static_cast<uint32_t>(std::stoul(d.track.substr(3), nullptr, 16)));
    last = &d;
  }
  // For a run of spaces only, the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased but the run stays.
  for (TextRun& r : found) r.text.erase(r.text.find_last_not_of(' ') + 1);
  return found;
}

std::vector<std::string> OptionsTest::texts() const {
  std::vector<std::string> found;
  for (const TextRun& r : runs()) found.push_back(r.text);
  return found;
}

std::string OptionsTest::shown(const std::string& key) const { return Shown(i18n->t(key)); }

// Compares whole runs, so a part of a longer text does not count as drawn.
bool OptionsTest::drew(const std::string& text) const {
  const std::vector<std::string> all = texts();
  return std::find(all.begin(), all.end(), text) != all.end();
}

TextRun OptionsTest::run(const std::string& text) const {
  for (const TextRun& r : runs())
    if (r.text == text) return r;
  ADD_FAILURE() << "not drawn: " << text;
  // The failure does not stop the test, so the caller still gets a run, with a colour that no
  // drawn text can have.
  return TextRun{text, 0.0f, 0.0f, {-1, -1, -1}};
}

std::vector<Draw> OptionsTest::buttonGlyphs() const {
  std::vector<Draw> found;
  for (const Draw& d : target.draws)
    if (d.visible && d.resource.rfind("RESOURCES\\INPUT\\", 0) == 0) found.push_back(d);
  return found;
}

float OptionsTest::bracketRow() const {
  const std::vector<Draw> brackets = target.of(Keys::ProfileMenu::SELECTOR);
  if (brackets.empty()) {
    ADD_FAILURE() << "no selection brackets drawn";
    // Far from any row, so that a comparison with a real row fails too.
    return 1000.0f;
  }
  // Brackets at y -0.7, for example, enclose the row at -1.
  return brackets.front().y - 0.3f;
}

size_t OptionsTest::frameTiles() const { return target.of(UI::BORDER).size(); }

} // namespace Velkor::Tests
