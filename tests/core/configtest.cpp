/*
 * Runs the settings code against real config.json files in temporary folders. LoadContext() and
 * SaveContext() turn a file into a record and back, while views made from the process-wide store
 * change memory and file together. The first view loads the file, or writes the defaults if there
 * is none, so a test must put its file in place before it calls view(). Most checks compare what a
 * view holds in memory with what fileRecord() finds on disk, since the two may differ after a
 * failed write or an outside change.
 */
#include "core/config.h"
#include "core/configfile.h"
#include "core/jsonio.h"
#include "core/utf8.h"
#include "support/asuser.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

using namespace Velkor;
using namespace Velkor::Config;

namespace {

// Compares field by field, so a failure names the setting that differs. A field added to the
// record is not compared until it gets a line here.
void ExpectSameRecord(const SettingsContext& actual, const SettingsContext& expected) {
  const WindowParams& w = actual.windowParams;
  const WindowParams& ew = expected.windowParams;
  EXPECT_EQ(w.Width, ew.Width);
  EXPECT_EQ(w.Height, ew.Height);
  EXPECT_EQ(w.Contrast, ew.Contrast);
  EXPECT_EQ(w.Fullscreen, ew.Fullscreen);
  EXPECT_EQ(w.VSync, ew.VSync);
  EXPECT_EQ(actual.audioParams.MasterVolume, expected.audioParams.MasterVolume);
  EXPECT_EQ(actual.audioParams.MusicVolume, expected.audioParams.MusicVolume);
  EXPECT_EQ(actual.audioParams.FxVolume, expected.audioParams.FxVolume);
  EXPECT_EQ(actual.gameplayParams.ShowMiniMap, expected.gameplayParams.ShowMiniMap);
  EXPECT_EQ(actual.gameplayParams.Lang, expected.gameplayParams.Lang);
  EXPECT_EQ(actual.joystickBindings, expected.joystickBindings);
  EXPECT_EQ(actual.keyboardBindings, expected.keyboardBindings);
}

// Each test starts a fresh process-wide store on its own folder.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Store::DestroyCurrentContext();
    Store::ConfigureDefault(GenerateDefaultSettings());
  }
  void TearDown() override { Store::DestroyCurrentContext(); }

  // The Store is a temporary and gone on return, yet the view stays usable and shares its settings
  // with other views, because these live in the process-wide context.
  std::unique_ptr<Settings> view() const { return Store(folder()).createWritableSettings(); }
  std::wstring folder() const { return Utf8::ToWide(dir.path()); }
  // Reads the disk past the store, with an empty record as defaults, so a game default cannot
  // stand in for a value the file lacks.
  SettingsContext fileRecord() const { return LoadContext(SettingsContext{}, folder()); }

  Tests::TempDir dir;
};

const KeyInput SPACE = KeyInput(32);
const KeyInput LEFT_CONTROL = KeyInput(341);

} // namespace

TEST_F(SettingsTest, HandWrittenFileLoadsWithDefaultsForWhatIsMissingOrUnreadable) {
  dir.write("config.json", R"({
    // edited by hand
    "Context": {
      "WindowParams": {
        "Width": 1280,            /* a JSON number */
        "Height": "720px",        // not a number: the default
        "Contrast": " 70 ",
        "Fullscreen": false,
        "VSync": "yes"
      },
      "AudioParams": { "MasterVolume": "1e2", "MusicVolume": 12, "FxVolume": "99999999999" },
      "GameplayParams": { "ShowMiniMap": "0", "Lang": "" },
      "InputBindings": {
        "Keyboard": { "32": "128", "32": 16, " +77": "4", "32abc": "64", "-1": 1 }
      }
    }
  })");
  SettingsContext expected;
  // Height "720px" falls back to 1080, while " 70 " is read as 70 despite its spaces.
  expected.windowParams = {1280, 1080, 70, false, false};
  // "99999999999" does not fit an int, so the effects volume falls back to 60.
  expected.audioParams = {100, 12, 60};
  // An empty language is a value that is present, so it stays empty and does not become "en-us".
  expected.gameplayParams = {false, ""};
  // Key names are read the way std::stoi does it: " +77" gives 77 and "32abc" gives 32. Three
  // entries therefore name key 32, and one binding remains for it.
  expected.keyboardBindings = {{KeyInput(32), InputAction::Fight},
                               {KeyInput(77), InputAction::Left},
                               {KeyInput(-1), InputAction::Up}};
  // No "Joystick" object: no gamepad bindings, not the defaults.
  ExpectSameRecord(LoadContext(GenerateDefaultSettings(), folder()), expected);

  const auto settings = view();
  EXPECT_EQ(settings->windowParams().Width, 1280);
  EXPECT_EQ(settings->binding(SPACE), InputAction::Fight);
  EXPECT_EQ(settings->binding(JoyA), InputAction::NotBound);
  EXPECT_EQ(settings->reverseKeyboard(InputAction::Fight), SPACE);
}

// Both expected values are the opposite of the defaults, so a digit that was not understood and
// fell back would fail here.
TEST_F(SettingsTest, DigitsAreBooleans) {
  dir.write("config.json", R"({"Context":{"WindowParams":{"VSync":"1","Fullscreen":" 0 "}}})");
  const SettingsContext record = LoadContext(GenerateDefaultSettings(), folder());
  EXPECT_TRUE(record.windowParams.VSync);
  EXPECT_FALSE(record.windowParams.Fullscreen);
}

TEST_F(SettingsTest, DamagedFilesFailWithTheirError) {
  struct Case {
    const char* text;
    // EXPECT_THROW needs its exception type at compile time, so each case brings its own check.
    // The lambdas must capture nothing to convert to this plain pointer, hence the folder
    // parameter.
    void (*check)(const std::wstring& folder);
  };
  // A bad window or audio value falls back to its default, but a bad binding refuses the whole
  // file: "abc" has no digits, 99999999999 overflows an int, and "jump" is not an action number.
  const Case cases[] = {
      {R"({"Context":{"InputBindings":{"Keyboard":{"abc":"16"}}}})",
       [](const std::wstring& f) { EXPECT_THROW(LoadContext({}, f), std::invalid_argument); }},
      {R"({"Context":{"InputBindings":{"Keyboard":{"99999999999":"16"}}}})",
       [](const std::wstring& f) { EXPECT_THROW(LoadContext({}, f), std::out_of_range); }},
      {R"({"Context":{"InputBindings":{"Joystick":{"0":"jump"}}}})",
       [](const std::wstring& f) { EXPECT_THROW(LoadContext({}, f), boost::property_tree::ptree_bad_data); }},
      {"{\"Context\": {\n\"WindowParams\": }",
       [](const std::wstring& f) {
         // Caught by hand because the message counts as well: it must name the damaged file.
         try {
           LoadContext({}, f);
           ADD_FAILURE() << "no error";
         } catch (const boost::property_tree::json_parser_error& e) {
           EXPECT_NE(std::string(e.what()).find("config.json"), std::string::npos) << e.what();
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.write("config.json", c.text);
    c.check(folder());
  }
}

TEST_F(SettingsTest, WrittenFileHoldsStringsAndReadsBackToTheSameRecord) {
  const SettingsContext defaults = GenerateDefaultSettings();
  SaveContext(defaults, folder());
  const std::string text = dir.read("config.json");
  EXPECT_NE(text.find("\"10000\": \"131072\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Fullscreen\": \"true\""), std::string::npos);
  EXPECT_NE(text.find("\"Lang\": \"en-us\""), std::string::npos);
  // The order of the keys in the file is fixed too: Contrast before Width, Joystick before
  // Keyboard.
  EXPECT_LT(text.find("\"Contrast\""), text.find("\"Width\""));
  EXPECT_LT(text.find("\"Joystick\""), text.find("\"Keyboard\""));
  EXPECT_EQ(text.back(), '\n');
  ExpectSameRecord(fileRecord(), defaults);

  // Empty binding maps write no binding objects at all.
  SaveContext(SettingsContext{}, folder());
  EXPECT_EQ(dir.read("config.json").find("InputBindings"), std::string::npos);
}

TEST_F(SettingsTest, FirstViewWritesMissingFileAndFlushRewritesEveryKey) {
  dir.write("config.json", "{}");
  const auto settings = view();
  EXPECT_EQ(settings->windowParams().Width, 1920);
  EXPECT_EQ(settings->binding(SPACE), InputAction::NotBound);
  settings->flush();
  const auto tree = Json::ReadFile(dir.file("config.json"));
  EXPECT_EQ(tree.get<std::string>("Context.GameplayParams.Lang"), "en-us");
  // The file had no bindings, so memory has none, and flush() writes no object for them although
  // it fills in every other default.
  EXPECT_FALSE(tree.get_child_optional("Context.InputBindings"));

  Tests::TempDir empty;
  // The store keeps the record it loaded for the first folder; without dropping it, the new view
  // would not start from the empty folder.
  Store::DestroyCurrentContext();
  Store(Utf8::ToWide(empty.path())).createWritableSettings();
  ExpectSameRecord(LoadContext({}, Utf8::ToWide(empty.path())), GenerateDefaultSettings());
}

TEST_F(SettingsTest, ChangeThroughOneViewIsSeenThroughAnotherAndInTheFile) {
  const auto menu = view();
  const auto other = view();

  // The input menu's rebinding: clear the key fight had, then bind space to it.
  menu->clearBinding(menu->reverseKeyboard(InputAction::Fight));
  menu->setBinding(SPACE, InputAction::Fight);
  EXPECT_EQ(other->binding(SPACE), InputAction::Fight);
  EXPECT_EQ(other->binding(LEFT_CONTROL), InputAction::NotBound);
  EXPECT_EQ(other->reverseKeyboard(InputAction::Fight), SPACE);
  // Space was the only key for Jump. A key holds one action, so giving it to Fight leaves Jump
  // without a key, reported as KeyInput(-1).
  EXPECT_EQ(other->reverseKeyboard(InputAction::Jump), KeyInput(-1));

  // The parameters are saved as a whole, so change a copy of the current ones to keep the other
  // fields.
  WindowParams window = menu->windowParams();
  window.Width = 800;
  menu->saveWindowParams(window);
  EXPECT_EQ(other->windowParams().Width, 800);

  // No flush() is needed before this: each change has already written the file.
  const SettingsContext onDisk = fileRecord();
  EXPECT_EQ(onDisk.windowParams.Width, 800);
  EXPECT_EQ(onDisk.keyboardBindings.at(SPACE), InputAction::Fight);
  EXPECT_EQ(onDisk.keyboardBindings.count(LEFT_CONTROL), 0u);

  // The file is read for the first view only: later views see memory, not the file.
  dir.write("config.json", "{}");
  EXPECT_EQ(view()->windowParams().Width, 800);
}

TEST_F(SettingsTest, SetBindingWithoutClearingGivesAnActionTwoKeys) {
  const auto settings = view();
  settings->setBinding(SPACE, InputAction::Fight);
  EXPECT_EQ(settings->binding(SPACE), InputAction::Fight);
  EXPECT_EQ(settings->binding(LEFT_CONTROL), InputAction::Fight);
  EXPECT_EQ(settings->reverseKeyboard(InputAction::Jump), KeyInput(-1));
  // Both keys now lead to Fight, and which of them the reverse lookup returns is left open.
  const KeyInput fightKey = settings->reverseKeyboard(InputAction::Fight);
  EXPECT_TRUE(fightKey == SPACE || fightKey == LEFT_CONTROL);
  EXPECT_EQ(settings->reverseKeyboard(InputAction::Ternary), KeyInput(-1));
  EXPECT_EQ(settings->reverseJoystick(InputAction::Ternary), JoystickInput(-1));
}

TEST_F(SettingsTest, ClearingAnUnboundInputStillRewritesTheFile) {
  const auto settings = view();
  // Emptying the file behind the store's back makes the rewrite visible: the defaults can only be
  // back on disk if clearing wrote the whole record, though no binding changed.
  dir.write("config.json", "{}");
  settings->clearBinding(KeyInput(-1));
  settings->clearBinding(JoyGuide);
  ExpectSameRecord(fileRecord(), GenerateDefaultSettings());
}

TEST_F(SettingsTest, DeletedFileGetsDefaultsThenTheNextChangeWritesCurrentValues) {
  const auto settings = view();
  settings->saveAudioParams({10, 20, 30});
  boost::filesystem::remove(dir.file("config.json"));

  // A new view that finds no file writes the defaults, not the current values. Disk and memory
  // then differ, 100 against 10, until flush() writes memory out.
  const auto later = view();
  EXPECT_EQ(fileRecord().audioParams.MasterVolume, 100);
  EXPECT_EQ(later->audioParams().MasterVolume, 10);
  later->flush();
  EXPECT_EQ(fileRecord().audioParams.MasterVolume, 10);
}

TEST_F(SettingsTest, ConfigThatIsAFolderCannotBeReplaced) {
  boost::filesystem::create_directory(dir.file("config.json"));
  EXPECT_THROW(view(), std::runtime_error);
}

// A config.json kept in a dotfiles folder through a link stays a link; the file there is
// rewritten, in place when the user may write it but not its folder (a shared folder): the
// game starts, and its changes are kept.
TEST_F(SettingsTest, AConfigThatIsALinkStaysOneAndItsFileGetsTheChange) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "in a folder the user cannot write" : "in a folder of the user's");
    // SetUp() covers just the first pass; the second needs a fresh store as well, or its view
    // would not read the new file.
    Store::DestroyCurrentContext();
    // Removes the link itself, not the file it points to, and does nothing on the first pass.
    boost::filesystem::remove(dir.file("config.json"));
    Tests::TempDir dotfiles;
    dotfiles.write("duskspire.json", "{}");
    boost::filesystem::create_symlink(dotfiles.file("duskspire.json"), dir.file("config.json"));
    const auto shared = Tests::ShareThroughLink(dir.path(), dotfiles.file("duskspire.json"), closed);
    const Tests::LogCapture log;
    {
      const Tests::AsUser user;
      if (!user.holds()) GTEST_SKIP() << "runs as root and cannot open files as another user";
      const auto settings = view();
      ASSERT_NO_THROW(settings->flush()) << "as the game does at start";
      settings->saveAudioParams({10, 20, 30});
      settings->saveAudioParams({11, 20, 30});
      EXPECT_FALSE(settings->unsaved());
    }
    EXPECT_TRUE(boost::filesystem::is_symlink(dir.file("config.json")));
    // One entry in each folder means that no temporary file was left beside the target or the
    // link.
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dotfiles.path()), {}), 1);
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_NE(dotfiles.read("duskspire.json").find("\"MasterVolume\": \"11\""), std::string::npos);
    EXPECT_EQ(fileRecord().audioParams.MasterVolume, 11);
    EXPECT_EQ(log.count("Failed"), 0);
    // flush() and two saves all write the file, yet the notice appears once, and only when the
    // folder is closed.
    EXPECT_EQ(log.count("is written in place"), closed ? 1 : 0);
  }
}

TEST_F(SettingsTest, AChangeAFullDiskRefusesIsKeptAndTheNextChangeWritesIt) {
  const auto settings = view();
  const auto other = view();
  settings->saveAudioParams({10, 20, 30});
  {
    // The disk is full only within this block, so the later change can be written.
    const Tests::FullDisk full;
    EXPECT_NO_THROW(settings->saveAudioParams({1, 2, 3}));
  }
  EXPECT_TRUE(settings->unsaved());
  EXPECT_EQ(other->audioParams().MasterVolume, 1) << "the game goes on with the change";
  EXPECT_EQ(fileRecord().audioParams.MasterVolume, 10) << "the previous file stays readable";
  EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.path()), {}), 1);

  // Any change writes the whole record, so a new binding also carries the refused volume to disk.
  // The unsaved mark is shared, which is why the other view can be asked.
  settings->setBinding(KeyInput(75), InputAction::Jump);
  EXPECT_FALSE(other->unsaved());
  EXPECT_EQ(fileRecord().audioParams.MasterVolume, 1);
  EXPECT_EQ(fileRecord().keyboardBindings.at(KeyInput(75)), InputAction::Jump);
}

TEST_F(SettingsTest, AChangeTheFolderCannotTakeIsLoggedAndWrittenOnceItCan) {
  const auto settings = view();
  const std::string away = dir.path() + "-away";
  // With the folder renamed, its old path no longer exists and every write there fails until it is
  // moved back.
  boost::filesystem::rename(dir.path(), away);
  const Tests::LogCapture log;
  EXPECT_NO_THROW(settings->saveGameplayParams({false, "en-us"}));
  EXPECT_NO_THROW(view()) << "a view while the file is missing";
  settings->writeUnsaved();
  EXPECT_TRUE(settings->unsaved());
  // Creating a view in between adds no warning of this kind.
  EXPECT_EQ(2, log.count("[warn] Failed to write settings: ")) << "the change and the retry";

  boost::filesystem::rename(away, dir.path());
  settings->writeUnsaved();
  EXPECT_FALSE(settings->unsaved());
  EXPECT_FALSE(fileRecord().gameplayParams.ShowMiniMap);
}

TEST_F(SettingsTest, DefaultsGiveEveryActionButTernaryAndScreenshotOneKeyAndOneButton) {
  const auto settings = view();
  const SettingsContext defaults = GenerateDefaultSettings();
  EXPECT_EQ(defaults.keyboardBindings.size(), 16u);
  EXPECT_EQ(defaults.joystickBindings.size(), 16u);
  // Goes from action to key and back to the action, then requires a button for the same action; -1
  // would mean that none was found.
  for (const auto& entry : defaults.keyboardBindings) {
    EXPECT_EQ(settings->binding(settings->reverseKeyboard(entry.second)), entry.second);
    EXPECT_NE(settings->reverseJoystick(entry.second), JoystickInput(-1));
  }
  EXPECT_EQ(settings->binding(JoyLeftTrigger), InputAction::Movement);
  EXPECT_EQ(settings->binding(KeyInput(65)), InputAction::NotBound);
}
