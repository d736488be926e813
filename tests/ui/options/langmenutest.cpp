/*
 * Drives the language page, alone and inside the options menu, and reads the outcome from the
 * recorded glyphs, the stored settings and the published events. An Ok on a row switches the
 * shared i18n, saves the choice and announces it, and an owner that listens then has the menu
 * translate its pages. Drawn texts and colours change only with the next draw, so each check of
 * them follows one.
 */
#include "ui/options/optionsfixture.h"

#include "ui/options/langmenu.h"
#include "ui/options/optionsmenu.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {
namespace {

const Tests::Rgb WHITE{255, 255, 255};
// The row of the language in use has this colour and the others are white; the colour is
// independent of the selection brackets.
const Tests::Rgb MENU_RED{168, 16, 0};

// Re-translates its menu on every language change, as the menu's owners do.
struct TranslatingOwner : SubscribeTo<Event::LanguageChanged> {
  // The aggregator and the menu are kept as plain pointers, so both must outlive the owner;
  // declaring it after the menu ensures that.
  TranslatingOwner(EventAggregator* events, OptionsMenu* menu) : events(events), menu(menu) {
    events->subscribe<Event::LanguageChanged>(this);
  }
  ~TranslatingOwner() override { events->unsubscribe<Event::LanguageChanged>(this); }
  void handle(const Event::LanguageChanged&) override { menu->updateTexts(); }
  EventAggregator* events;
  OptionsMenu* menu;
};

class LangMenuTest : public Tests::OptionsTest {
protected:
  // The key is looked up at the time of the call, so after a switch this gives the title in the
  // new language.
  std::string title(const std::string& key) const { return "~ " + shown(key) + " ~"; }
};

TEST_F(LangMenuTest, ChoosingALanguageSwitchesSavesAndAnnouncesIt) {
  Config::SettingsContext settings = Config::GenerateDefaultSettings();
  // A setting unrelated to the language, checked again below to show that saving the language
  // keeps the rest of the file.
  settings.gameplayParams.ShowMiniMap = false;
  seed(settings);
  Tests::Recorder<Event::LanguageChanged> changes(&events);
  LangMenu page(&context, false);
  draw(page);
  EXPECT_EQ(MENU_RED, run("ENGLISH").colour);
  EXPECT_EQ(WHITE, run("SVENSKA").colour);
  // Rows are one unit apart: the first is at 0.75, the second at -0.25.
  EXPECT_NEAR(-0.25f, run("SVENSKA").y, 1e-4);

  page.actionKeyPressed(GuiAction::Down);
  page.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ("sv-se", i18n->lang());
  EXPECT_EQ("sv-se", stored("Context.GameplayParams.Lang"));
  EXPECT_EQ("false", stored("Context.GameplayParams.ShowMiniMap"));
  EXPECT_EQ(1u, changes.received.size());
  draw(page);
  EXPECT_EQ(WHITE, run("ENGLISH").colour);
  EXPECT_EQ(MENU_RED, run("SVENSKA").colour);

  // The same language again: saved and announced again, colours as they are.
  Tests::SettingsWrites writes;
  page.actionKeyPressed(GuiAction::Ok);
  EXPECT_EQ(1, writes.count);
  EXPECT_EQ(2u, changes.received.size());
  draw(page);
  EXPECT_EQ(MENU_RED, run("SVENSKA").colour);
  EXPECT_FALSE(page.isBlocking());
}

TEST_F(LangMenuTest, TheOwnersTranslationLeavesEveryPageInTheNewLanguage) {
  OptionsMenu menu(&context, false);
  TranslatingOwner owner(&events, &menu);
  // Up from the first row wraps round to the language row, Ok opens its page, Down goes to the
  // second language and Ok chooses it. The owner has translated the menu by the time that last Ok
  // returns.
  for (GuiAction action : {GuiAction::Up, GuiAction::Ok, GuiAction::Down, GuiAction::Ok}) menu.actionKeyPressed(action);
  ASSERT_EQ("sv-se", i18n->lang());
  draw(menu);
  EXPECT_TRUE(drew(title("main-menu.options.language.title")));

  const struct {
    // The number of Downs from the video row before Ok opens the page; -1 stays on the top page.
    int row;
    std::vector<std::string> keys;
  } pages[] = {
      {-1,
       {"main-menu.options.video", "main-menu.options.audio", "main-menu.options.input", "main-menu.options.language"}},
      {0,
       {"main-menu.option.vsync", "main-menu.option.window-mode", "main-menu.option.off",
        "main-menu.option.full-screen"}},
      {1, {"main-menu.option.master-volume", "main-menu.option.reset-default"}},
      {2, {"main-menu.options.input.gamepad", "main-menu.options.input.keyboard"}},
  };
  menu.actionKeyPressed(GuiAction::Cancel);
  for (const auto& page : pages) {
    // Back to the top page with the video row selected, so that the Downs count from there and do
    // not add up from page to page.
    menu.resetUI();
    for (int i = 0; i < page.row; ++i) menu.actionKeyPressed(GuiAction::Down);
    if (page.row >= 0) menu.actionKeyPressed(GuiAction::Ok);
    draw(menu);
    for (const std::string& key : page.keys) {
      EXPECT_TRUE(drew(shown(key))) << key;
      // If both languages read the same, the check above would pass even on a page that was never
      // translated.
      EXPECT_NE(shown(key), Tests::Shown(i18n->getDefault(key))) << key << " reads the same in both";
    }
  }
}

TEST_F(LangMenuTest, OnePackGivesAFourCellWindow) {
  Intl::LanguageTable one = I18n::ReadLanguages();
  one.erase("sv-se");
  I18n single(one, Intl::DEFAULT_LANG);
  // The page takes its languages from here, while title() still asks the fixture's own i18n; both
  // are in the default language, so the texts agree.
  context.i18n = &single;
  LangMenu page(&context, true);
  draw(page);
  EXPECT_EQ(std::vector<std::string>({title("main-menu.options.language.title"), "ENGLISH"}), texts());
  const std::vector<Tests::Draw> interior = target.of("");
  ASSERT_EQ(1u, interior.size());
  EXPECT_NEAR(2.0f, interior[0].height, 1e-4) << "four cells less the border";
  // A window of w x h cells has 2 (w + h) - 4 border tiles, so 30 tiles at height 4 mean a width
  // of 13.
  EXPECT_EQ(30u, frameTiles());
  // The local table goes out of scope with the test, so the context must not keep pointing to it.
  context.i18n = i18n.get();
}

TEST_F(LangMenuTest, ABuiltPageStartsOnTheFirstRowWhateverIsCurrent) {
  i18n->lang("sv-se");
  LangMenu page(&context, false);
  draw(page);
  // The brackets are on the first row although the second is the current language, which would put
  // them at -0.25.
  EXPECT_NEAR(0.75f, bracketRow(), 1e-4);
  EXPECT_EQ(WHITE, run("ENGLISH").colour);
  EXPECT_EQ(MENU_RED, run("SVENSKA").colour);
}

} // namespace
} // namespace Velkor::UI
