/*
 * Sets up what the trade screens need to run in a test: fonts, textures, a small language table
 * and a sink that collects achievements. Scripts built by script() work on the harness's own
 * player, events, pump and store, and frame() then runs the queued screens. Tests read the outcome
 * back as plain strings, from the store with stored() and from the drawn glyphs with textAt().
 */
#include "ui/tradefixture.h"

#include "core/partner.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "resources/lang.h"
#include "scriptvalues/luatypes.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace Velkor::Tests {

namespace {

// Gives the name at index i a track that starts and ends on frame i, so the order of the names
// must match the order of the tiles in the sheet.
std::vector<Track> Frames(const std::vector<std::string>& names) {
  std::vector<Track> tracks;
  for (size_t i = 0; i < names.size(); ++i) tracks.push_back({names[i], static_cast<int>(i), static_cast<int>(i), 1});
  return tracks;
}

// Both the font sheets and textAt() take their track names from here, so the two cannot drift
// apart. The letter A, 0x41, becomes _0x41.
std::string GlyphName(int c) {
  char name[8];
  std::snprintf(name, sizeof name, "_0x%x", c);
  return name;
}

// The first two healer options end in a newline and the last does not, so joined in that order
// they make three lines without an empty one at the end.
Intl::LanguageTable English() {
  Intl::KeyTable keys = {
      {"__langname", "English"},
      {"ui.help_buttons.select", "%button% Pick"},
      {"ui.help_buttons.exit", "%button% Exit"},
      {"ui.help_buttons.buy", "%button% Buy"},
      {"ui.help_buttons.close", "%button% Shut"},
      {"ui.help_buttons.deposit", "%button% Put"},
      {"ui.help_buttons.withdraw", "%button% Take"},
      {"ui.help_text.deposit", "Store"},
      {"ui.help_text.withdraw", "Fetch"},
      {"ui_dialog.next", "%button% Next"},
      {"ui_dialog.skip", "%button% Skip"},
      {"healer.options.heal_and_boost", "Mend and more\n"},
      {"healer.options.heal", "Mend\n"},
      {"healer.options.leave", "Go"},
      {"vendor.shop", "Wares"},
      {"vendor.bank", "Vault"},
      {"vendor.leave", "Bye"},
      {"inventory.shop.sold-out", "Gone"},
      {"portal.select_destination", "Where to"},
      {"portal.help_button_1", "%button% Go"},
      {"portal.help_button_2", "%button% Stay"},
      {"area.town-1", "Lamp town"},
      {"area.duskspire", "The spire"},
      {"area.shade", "Shadows"},
      {"area.poison", "Marsh"},
      {"area.graveyard", "Acre"},
      {"area.sewers", "Drains"},
      {"area.sunken", "Deep"},
  };
  return {{Intl::DEFAULT_LANG, keys}};
}

}  // namespace

TradeHarness::TradeHarness() : texts(std::make_unique<I18n>(English(), Intl::DEFAULT_LANG)) {
  // Fonts that spell every printable ASCII character, one frame each.
  std::vector<std::string> glyphs;
  for (int c = 0x20; c < 0x7f; ++c) glyphs.push_back(GlyphName(c));
  // The cache is shared by the whole process and its sheets are made with this harness's composer,
  // so sheets left by an earlier harness have to go first.
  Font::Cache::get().clear();
  for (const auto& [font, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
    Font::Cache::get().add(font, scale,
                           Font::MakeGlyphSheet(&composer, addResource(font, 16 * static_cast<int>(glyphs.size()), 16,
                                                                       {}, Frames(glyphs), 16, 16)));

  addResource(Keys::Gui::SELECT_ARROW);
  addResource(Keys::ProfileMenu::SELECTOR);
  addResource(Keys::Hud::HUD_SELECTOR, 32, 32);
  addResource(Keys::Gui::SCROLLBARS, 64, 16, {}, Frames({"0", "1", "2", "3"}), 16, 16);
  addResource(Keys::Gui::SHOP_ITEMS, 16 * static_cast<int>(SHOP_LOOKS.size()), 16, {}, Frames(SHOP_LOOKS), 16, 16);
  addResource(Keys::Hud::GOLD);
  addResource(Keys::Glyph::OVERLAY_XBOX, 64, 16, {}, Frames({"a", "b", "left", "right"}), 16, 16);
  context.i18n = texts.get();
  // The sink captures this, so the destructor has to remove it before the harness is gone.
  Partner::SetAchievementSink([this](const std::string& id) { achievements.push_back(id); });
}

TradeHarness::~TradeHarness() {
  Partner::SetAchievementSink(nullptr);
  // Queued screens go before the player they point at.
  while (!pump.elements.empty()) pump.elements.pop();
}

std::unique_ptr<ScriptEnvironment> TradeHarness::script(const std::string& source) {
  return std::make_unique<ScriptEnvironment>(source, "test/room.level", nullptr, ScriptEnvironment::TEXT, player,
                                             &events, profile.get(), &audio, nullptr, &pump, &store, texts.get(),
                                             nullptr, "quests.json");
}

// A missing key reads as <unset>, which keeps it apart from an empty string. Numbers use %g, so
// 3.0 reads as 3, but beyond six significant digits they are rounded: 1234567 reads as
// 1.23457e+06. A stored string 3 and a number 3 look the same.
std::string TradeHarness::stored(const std::string& key) const {
  if (!store.hasItem(key)) return "<unset>";
  const Scripting::LuaMember* value = store.getItem(key);
  if (value->is(Scripting::LuaTypeInfo::STRING)) return value->text();
  if (value->is(Scripting::LuaTypeInfo::BOOLEAN)) return value->boolean() ? "true" : "false";
  char number[32];
  std::snprintf(number, sizeof number, "%g", value->number());
  return number;
}

// Rebuilds a row of text from the glyphs within 0.34 of y and between x0 and x1, sorted from left
// to right. The map starts at 0x21, so spaces are left out and Lamp town reads as Lamptown. Button
// glyphs have other track names and are skipped.
std::string TradeHarness::textAt(float y, float x0, float x1) const {
  std::map<std::string, char> characters;
  for (int c = 0x21; c < 0x7f; ++c) characters[GlyphName(c)] = static_cast<char>(c);
  std::vector<std::pair<float, char>> row;
  for (const Draw& d : screen.glyphs()) {
    const auto found = characters.find(d.track);
    if (found == characters.end() || std::abs(d.y - y) > 0.34f || d.x < x0 || d.x > x1) continue;
    row.emplace_back(d.x, found->second);
  }
  std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& glyph : row) text += glyph.second;
  return text;
}

void TradeHarness::frame(double dt) {
  // Cleared first, so that textAt() afterwards sees this frame alone.
  screen.clear();
  pump.update(dt);
}

}  // namespace Velkor::Tests
