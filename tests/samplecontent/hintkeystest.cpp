// Each death-screen hint that names a key of the screens says what that key does in play:
// the keys are pressed in the start room and what they open is seen, then the hint's text
// in both packs must say so.
#include "resources/playerkeys.h"
#include "profile/hints.h"
#include "resources/lang.h"
#include "samplecontent/sampleplay.h"
#include "ui/hud/inventoryguielement.h"
#include "worlddata/mapkeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {
namespace {

using Tests::SamplePlayTest;

constexpr int SETTLE = SamplePlayTest::SECOND;

// What a key did in play.
enum class Effect { Nothing, OpensTheMap, OpensTheItems, SwitchesTheMapLayer };

// A word a hint must use, or must not, in each pack.
struct Word {
  const char* english;
  const char* swedish;
};
const Word MAP{"map", "kart"};
const Word ITEMS{"items", "föremål"};
const Word LAYER{"layer", "lager"};

class HintKeysTest : public SamplePlayTest {
protected:
  void enterStartRoom() {
    start(profile->checkpointArea());
    ASSERT_TRUE(until([&] { return !stage->player()->inAir(); }, 2 * SECOND));
  }
  void settle() {
    for (int i = 0; i < SETTLE; ++i) frame();
  }
  bool mapShown() const { return stage->messagePump().isBlocking() && !screen.of(Keys::Map::CROSSHAIR).empty(); }
  bool itemsShown() const {
    auto* menu = dynamic_cast<UI::InventoryGUIElement*>(stage->inventory()->page());
    return stage->messagePump().isBlocking() && menu != nullptr && !menu->isHidden() &&
           menu->currentPage() == UI::InventoryGUIElement::ITEMS;
  }
  // The alphas of the map position markers drawn this frame (the minimap's and the map page's).
  std::vector<float> markerAlphas() const {
    std::vector<float> alphas;
    for (const Tests::Draw& d : screen.of(Keys::Hud::HUD_ELEMS))
      if (d.track == Keys::Map::POSITION_TRACK) alphas.push_back(d.color.a);
    return alphas;
  }

  Effect pressInStartRoom(InputAction action) {
    enterStartRoom();
    stage->actionKeyPressed(action);
    stage->actionKeyReleased(action);
    settle();
    if (mapShown()) return Effect::OpensTheMap;
    if (itemsShown()) return Effect::OpensTheItems;
    return Effect::Nothing;
  }

  // With the map open from the start room (on the lower layer), the menu key: the map shows
  // the other layer when the player's marker fades to half.
  Effect pressOnTheMap(GuiAction action) {
    if (pressInStartRoom(InputAction::Menu) != Effect::OpensTheMap) return Effect::Nothing;
    const std::vector<float> before = markerAlphas();
    stage->guiActionKeyPressed(action);
    stage->guiActionKeyReleased(action);
    settle();
    const std::vector<float> after = markerAlphas();
    const auto faded = [](const std::vector<float>& alphas) {
      for (float alpha : alphas)
        if (alpha < 0.75f) return true;
      return false;
    };
    return mapShown() && !faded(before) && faded(after) ? Effect::SwitchesTheMapLayer : Effect::Nothing;
  }
};

TEST_F(HintKeysTest, EachHintThatNamesAScreensKeySaysWhatTheKeyDoesInPlay) {
  // Which key markup each hint's argument holds, as the death screen binds them.
  std::vector<std::pair<std::string, TextArguments>> bound;
  const Hints hints(profile.get(), [&bound](const std::string& key, const TextArguments& arguments) {
    bound.emplace_back(key, arguments);
    return key;
  });
  ASSERT_EQ(45u, bound.size());

  std::map<std::string, Effect> effects;
  effects["{input: menu}"] = pressInStartRoom(InputAction::Menu);
  effects["{input: pause}"] = pressInStartRoom(InputAction::Pause);
  effects["{gui:generic_1}"] = pressOnTheMap(GuiAction::Generic1);
  EXPECT_NE(Effect::Nothing, effects["{input: menu}"]);
  EXPECT_NE(Effect::Nothing, effects["{input: pause}"]);

  // What each effect's hint must say, and what it must not.
  const std::map<Effect, std::pair<std::vector<Word>, std::vector<Word>>> wording = {
      {Effect::OpensTheMap, {{MAP}, {ITEMS}}},
      {Effect::OpensTheItems, {{ITEMS}, {MAP}}},
      {Effect::SwitchesTheMapLayer, {{MAP, LAYER}, {ITEMS}}},
  };
  const Intl::LanguageTable languages = Intl::ReadAllLanguages();
  int checked = 0;
  for (const auto& [key, arguments] : bound)
    for (const auto& [name, markup] : arguments) {
      const auto effect = effects.find(markup);
      if (effect == effects.end()) continue; // a key of the player's moves
      SCOPED_TRACE(key + " %" + name + "% = " + markup);
      ASSERT_NE(Effect::Nothing, effect->second) << "the key does nothing a hint could name";
      ++checked;
      const auto& [says, never] = wording.at(effect->second);
      for (const auto& [code, texts] : languages) {
        const std::string& text = texts.at(key);
        const bool english = code == Intl::DEFAULT_LANG;
        for (const Word& word : says)
          EXPECT_NE(std::string::npos, text.find(english ? word.english : word.swedish)) << code << ": " << text;
        for (const Word& word : never)
          EXPECT_EQ(std::string::npos, text.find(english ? word.english : word.swedish)) << code << ": " << text;
      }
    }
  EXPECT_GE(checked, 4) << "hints 1, 17, 19 and 23 name a screen's key";
}

} // namespace
} // namespace Velkor
