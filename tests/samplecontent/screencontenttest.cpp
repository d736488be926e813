// The sample content holds what the HUD, the banners and the reading screens draw and say.
#include <gtest/gtest.h>

#include "resources/playerkeys.h"
#include "profile/questdb.h"
#include "render/inputoverlay.h"
#include "resources/atlas.h"
#include "resources/lang.h"
#include "samplecontent/dialoguecontent.h"
#include "samplecontent/sheetframe.h"
#include "samplecontent/tradecontent.h"
#include "support/tempdir.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Velkor {
namespace {

class ScreenContentTest : public ::testing::Test {
protected:
  std::set<std::string> tracks(const std::string& name) const {
    std::set<std::string> names;
    for (const Track& track : index.at(name).trackCollection.tracks) names.insert(track.name);
    return names;
  }

  Tests::ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  std::unique_ptr<Pak::Atlas> atlas = Pak::Atlas::Parse("resources.pak");
  const ResourceIndex& index = atlas->resourceIndex();
};

TEST_F(ScreenContentTest, ThePackHoldsTheHudIconsBoardsCursorAndPortraits) {
  const std::set<std::string> icons = tracks(Keys::Hud::HUD_ELEMS);
  for (const char* icon : {"default", "heart_0", "heart_1", "heart_2", "heart_3", "heart_empty", "coin",
                           "bottle_full", "bottle_empty", "bottle_cd_0", "bottle_cd_1", "bottle_cd_2", "bottle_cd_3",
                           "bottle_cd_4", "bottle_cd_5"})
    EXPECT_EQ(1u, icons.count(icon)) << icon;
  EXPECT_TRUE(index.at(Keys::Dialogue::CURSOR).animated);
  for (const std::string& board :
       {Keys::Dialogue::WOODEN_SIGN, Keys::Dialogue::LETTER_POPUP, Keys::Dialogue::LETTER_POPUP_SMALL})
    EXPECT_EQ(1u, index.count(board)) << board;
  for (int sword = 0; sword <= 2; ++sword)
    EXPECT_EQ(1u, index.count(Keys::Dialogue::PORTRAIT_TAIL + std::to_string(sword))) << sword;
  for (int armour = 0; armour <= 3; ++armour)
    EXPECT_EQ(1u, index.count(Keys::Dialogue::PORTRAIT_PLAYER + std::to_string(armour))) << armour;
  for (const char* layer : {"RESOURCES\\PORTRAITS\\KEEPER-FIGURE", "RESOURCES\\PORTRAITS\\KEEPER-LANTERN"})
    EXPECT_EQ(1u, index.count(layer)) << layer;
}

TEST_F(ScreenContentTest, BothLanguagesHoldTheScreensTextsWithTheirButtons) {
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  ASSERT_EQ(2u, languages.size());
  for (const auto& [code, keys] : languages) {
    EXPECT_EQ(1u, keys.count("world.entering")) << code;
    for (const char* key : {"ui.help_buttons.ok", "ui.help_buttons.close", "ui_dialog.next", "ui_dialog.skip"}) {
      ASSERT_EQ(1u, keys.count(key)) << code << " " << key;
      EXPECT_NE(std::string::npos, keys.at(key).find("%button%")) << code << " " << key;
    }
  }
}

// The healer's options start at x -4.75, half a cell a character; her coins stand at x 3.
TEST_F(ScreenContentTest, TheHealersOptionsEndHalfACellShortOfHerCoins) {
  for (const auto& [code, keys] : Intl::ReadAllLanguages())
    for (const char* key : {"healer.options.heal_and_boost", "healer.options.heal", "healer.options.leave"}) {
      ASSERT_EQ(1u, keys.count(key)) << code << " " << key;
      int characters = 0;
      for (const unsigned char c : keys.at(key)) characters += c != '\n' && (c & 0xc0) != 0x80;
      EXPECT_LE(-4.75f + 0.5f * static_cast<float>(characters), 2.5f) << code << " " << keys.at(key);
    }
}

// The quest log's windows and where it writes (its page's figures): the list window spans x
// -10 to -1, its switch hint starts at x -9 with the button (the keyboard's, a cell wide);
// the detail window spans x 0 to 11, the description starts at x 0.75 and wraps at 10 cells,
// each objective at 1.75 and 9 cells. A small-font glyph takes 0.3 cells, its picture 16
// pixels across that. The widest line keeps an eighth of a cell clear of the frame.
TEST_F(ScreenContentTest, TheQuestLogsTextsKeepClearOfTheirWindowsFrames) {
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  // Ink: an opaque pixel that is not the black of a window's inside.
  const auto inked = [](const Tests::SheetFrame& frame, int x, int y) {
    const unsigned char* p = frame.at(x, y);
    return p[3] != 0 && (p[0] != 0 || p[1] != 0 || p[2] != 0);
  };
  constexpr float GLYPH = 0.3f, MARGIN = 0.125f;
  // How deep the frame reaches into a window, from the band along the top of its side tile.
  const Resource& border = index.at(UI::BORDER);
  int band = 0;
  for (const Track& track : border.trackCollection.tracks) {
    if (track.name != "1") continue;
    const Tests::SheetFrame edge(*atlas, pixels, border, track.start);
    for (int y = 0; y < edge.height; ++y)
      for (int x = 0; x < edge.width; ++x)
        if (inked(edge, x, y)) band = std::max(band, y + 1);
  }
  const float frame = band / 16.0f;
  // How far into its 0.3 cells a glyph's ink reaches.
  const Resource& font = index.at(Keys::Glyph::SMALL_GUI_FONT);
  int columns = 0;
  for (const Track& track : font.trackCollection.tracks) {
    const Tests::SheetFrame glyph(*atlas, pixels, font, track.start);
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        if (inked(glyph, x, y)) columns = std::max(columns, x + 1);
  }
  const auto inkEnd = [&](float x, int glyphs) { return x + static_cast<float>(glyphs - 1) * GLYPH + GLYPH * columns / 16.0f; };
  const auto widest = [](float width) { return static_cast<int>(std::floor(width / GLYPH + 1e-3f)); };

  EXPECT_LE(inkEnd(0.75f, widest(10.0f)), 11.0f - frame - MARGIN) << "the description";
  EXPECT_LE(inkEnd(1.75f, widest(9.0f)), 11.0f - frame - MARGIN) << "an objective";
  for (const auto& [code, keys] : Intl::ReadAllLanguages())
    for (const char* key : {"quest.active_quest_button-1", "quest.completed_quest_button-1"}) {
      std::string text = keys.at(key);
      text.erase(0, text.find("%button%") + 8);
      const int glyphs = static_cast<int>(std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xc0) != 0x80; }));
      EXPECT_LE(inkEnd(-9.0f + 1.0f, glyphs), -1.0f - frame - MARGIN) << code << " " << keys.at(key);
    }
}

// The talking screens' figures: every portrait's left edge stands at x -8.5; the line and
// the name start at x -4.75 in the dialogue and the healer's window and at -4.5 in the
// merchant's; the healer's and the merchant's menu arrow, a cell square, stands at x -5.6
// beside the player's portrait, and in the merchant's window reaches above its top (arrow
// y -0.2, portrait top -0.5). So a portrait keeps an eighth of a cell clear of where its
// screen's text starts, and the player's of the arrow's ink.
TEST_F(ScreenContentTest, ThePortraitsKeepClearOfTheTextsAndOfTheMenuArrow) {
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  constexpr float LEFT = -8.5f, MARGIN = 0.125f;
  // The column just right of a picture's rightmost opaque pixel, in cells from its left edge.
  const auto inkRight = [&](const std::string& name) {
    return (Tests::SheetFrame(*atlas, pixels, index.at(name)).ink().right + 1) / 16.0f;
  };
  const Tests::SheetFrame arrow(*atlas, pixels, index.at(Keys::Gui::SELECT_ARROW));
  const float arrowLeft = -5.6f + arrow.ink().left / 16.0f;

  struct Speaker {
    std::string layer;
    float text;
    bool besideArrow;
  };
  std::vector<Speaker> speakers{{Sample::KEEPER_FIGURE, -4.75f, false},
                                {Sample::KEEPER_LANTERN, -4.75f, false},
                                {Sample::HEALER_PORTRAIT, -4.75f, false},
                                {Sample::MERCHANT_PORTRAIT, -4.5f, false}};
  for (int sword = 0; sword <= 2; ++sword)
    speakers.push_back({Keys::Dialogue::PORTRAIT_TAIL + std::to_string(sword), -4.75f, true});
  for (int armour = 0; armour <= 3; ++armour)
    speakers.push_back({Keys::Dialogue::PORTRAIT_PLAYER + std::to_string(armour), -4.75f, true});
  for (const Speaker& speaker : speakers) {
    const float right = LEFT + inkRight(speaker.layer);
    EXPECT_LE(right, speaker.text - MARGIN) << speaker.layer << " runs under the text";
    if (speaker.besideArrow) {
      EXPECT_LE(right, arrowLeft - MARGIN) << speaker.layer << " runs under the arrow";
    }
  }
}

TEST_F(ScreenContentTest, TheQuestLogHasItsCheckBoxTextsAndTheSamplesOwnQuests) {
  EXPECT_EQ((std::set<std::string>{"checked", "unchecked"}), tracks("RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16"));
  EXPECT_EQ(1u, index.count("RESOURCES\\GUI\\BULLETPOINT-16X16"));
  for (const auto& [code, keys] : Intl::ReadAllLanguages()) {
    for (const char* key : {"quest.active_header-1", "quest.completed_header-1"})
      EXPECT_EQ(1u, keys.count(key)) << code << " " << key;
    for (const char* key : {"quest.active_quest_button-1", "quest.completed_quest_button-1", "notifications.new_quest",
                            "notifications.quest_updated", "notifications.quest_completed"}) {
      ASSERT_EQ(1u, keys.count(key)) << code << " " << key;
      EXPECT_NE(std::string::npos, keys.at(key).find("%button%")) << code << " " << key;
    }
  }
  const auto quests = Quests::ParseQuests("quests.json");
  EXPECT_EQ(1u, quests.count("MAIN_QUEST_7"));
  EXPECT_TRUE(quests.at("SIDE_QUEST_WAYFARER").objectives.empty());
  EXPECT_EQ(2u, quests.at("SIDE_QUEST_LANTERNS").objectives.size());
}

} // namespace
} // namespace Velkor
