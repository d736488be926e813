#include "core/atomicfile.h"
#include "core/logger.h"
#include "content/langwriter.h"
#include "resources/i18n.h"
#include "support/logcapture.h"
#include "support/standin.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

using namespace Velkor;

namespace {

// A working folder with "lang/" holding three packs and files that are not packs.
class LanguageFolder : public ::testing::Test {
protected:
  LanguageFolder() {
    boost::filesystem::create_directories(dir.file("lang/old.lang"));
    Content::WriteLanguagePack(dir.file("lang/sv-se.lang"), {{"__langname", "Svenska"}, {"greeting", "Hej"}});
    Content::WriteLanguagePack(dir.file("lang/de-de.lang"), {{"__langname", "deutsch"}, {"greeting", "Hallo"}});
    // Written by hand: quoted commas, an escaped line break, a repeated key, an empty line.
    dir.write("lang/en-us.lang",
              "__langname,English\n"
              "greeting,Hello\n"
              "farewell,\"Bye, %name%\"\n"
              "two-lines,first\\nsecond\n"
              "\n"
              "gold,%gold% and %gold% gold\n"
              "greeting,Hello again\n"
              "loop,%a%\n");
    dir.write("lang/fr-fr.LANG", "__langname,Upper case extension\n");
    dir.write("lang/notes.txt", "__langname,Not a pack\n");
  }

  Intl::LanguageTable read() {
    Tests::ScopedCwd cwd(dir.path());
    return Intl::ReadAllLanguages();
  }

  Tests::TempDir dir;
};

} // namespace

TEST_F(LanguageFolder, ReadsEveryPack) {
  const Intl::LanguageTable table = read();
  ASSERT_EQ(table.size(), 3u);
  const Intl::KeyTable& en = table.at("en-us");
  EXPECT_EQ(en.at("greeting"), "Hello again"); // the later row counts
  EXPECT_EQ(en.at("farewell"), "Bye, %name%");
  EXPECT_EQ(en.at("two-lines"), "first\nsecond");
  EXPECT_EQ(en.count(""), 0u); // the empty line adds nothing
  EXPECT_EQ(table.at("de-de").at("greeting"), "Hallo");
}

TEST_F(LanguageFolder, TranslatesWithFallbackAndValues) {
  I18n i18n(read(), Intl::DEFAULT_LANG);
  i18n.lang("de-de");
  const struct {
    const char* key;
    I18n::Values values;
    std::string expected;
  } cases[] = {
      {"greeting", {}, "Hallo"},                                   // the current language wins
      {"farewell", {{"name", "Ada"}}, "Bye, Ada"},                 // falls back to the default
      {"gold", {{"gold", "12"}}, "12 and 12 gold"},                // every marker is filled
      {"gold", {{"silver", "12"}}, "%gold% and %gold% gold"},      // no pair, no change
      {"loop", {{"a", "%a%"}}, "%a%"},                             // inserted text is not searched again
      {"loop", {{"a", "%b%"}, {"b", "x"}}, "x"},                   // a later pair sees earlier values
      {"farewell", {{"name", "%name%%name%"}}, "Bye, %name%%name%"},
  };
  for (const auto& c : cases) EXPECT_EQ(i18n.t(c.key, c.values), c.expected) << c.key;
}

TEST_F(LanguageFolder, LanguageSelection) {
  I18n i18n(read(), Intl::DEFAULT_LANG);
  EXPECT_EQ(i18n.lang(), "en-us");
  i18n.lang("sv-se");
  i18n.lang("sv-se");
  EXPECT_EQ(i18n.lang(), "sv-se");
  EXPECT_EQ(i18n.t("greeting"), "Hej");
  i18n.lang("xx-yy");
  EXPECT_EQ(i18n.lang(), "en-us");
  EXPECT_EQ(i18n.t("greeting"), "Hello again");
}

// Default first, then by display name ignoring case, whatever order the packs come in.
TEST(I18n, LanguageMenuOrder) {
  const std::vector<std::vector<std::pair<std::string, std::string>>> orders = {
      {{"sv-se", "Svenska"}, {"de-de", "deutsch"}, {"en-us", "English"}, {"ab-cd", "Deutsch extra"}},
      {{"ab-cd", "Deutsch extra"}, {"en-us", "English"}, {"de-de", "deutsch"}, {"sv-se", "Svenska"}},
  };
  for (const auto& packs : orders) {
    Intl::LanguageTable table;
    for (const auto& [code, name] : packs) table[code]["__langname"] = name;
    const I18n i18n(std::move(table), "en-us");
    std::vector<std::string> names;
    for (const Intl::LangEntry& entry : i18n.languages()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"English", "deutsch", "Deutsch extra", "Svenska"}));
    EXPECT_EQ(i18n.languages().front().code, "en-us");
  }
}

TEST(I18n, MissingKeyShowsTheKeyAndLogs) {
  Intl::LanguageTable table;
  table["en-us"]["__langname"] = "English";
  I18n i18n(std::move(table), "en-us");
  EXPECT_EQ(i18n.t("menu.missing"), "menu.missing");
  const std::string log = IO::ReadWholeFile(Tests::UserFolder() + "/" + Log::LOG_FILE);
  EXPECT_NE(log.find("[error] Could not find i18n key 'menu.missing'"), std::string::npos) << log;
  i18n.setAllowFailure(false);
  EXPECT_THROW(i18n.t("menu.missing"), std::out_of_range);

  // Without a pack for the default language the key shows as well.
  I18n noDefault(Intl::LanguageTable{}, "en-us");
  EXPECT_EQ(noDefault.t("x"), "x");
}

TEST_F(LanguageFolder, StartUpFailuresEndTheProcess) {
  Tests::TempDir empty;
  EXPECT_EXIT(
      {
        Tests::ScopedCwd cwd(empty.path());
        Intl::ReadAllLanguages();
      },
      ::testing::ExitedWithCode(1), "");
  dir.write("lang/xx-xx.lang", "greeting,no name\n");
  EXPECT_EXIT(read(), ::testing::ExitedWithCode(1), "");
}

// A pack too large to be one is not read: the warning says why before the start ends.
TEST_F(LanguageFolder, AnOversizedPackIsRefusedUnreadNamingIt) {
  const Tests::StandIn standIn(Tests::StandIn::Oversized, dir.file("lang/xx-xx.lang"), Intl::MAX_LANG_PACK_BYTES);
  Tests::LogCapture log;
  EXPECT_EXIT(read(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(1, log.count("[warn] Cannot read 'lang/xx-xx.lang': " + standIn.reason()));
}
