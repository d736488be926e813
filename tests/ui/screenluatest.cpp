// The ui binding's screens in real LuaJIT: the dialogue tables, the banner's
// arguments, the reading pop-ups, and the script errors that queue nothing.
#include "ui/screenfixture.h"

#include "scripting/scriptfixture.h"
#include "scripting/uilua.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"

#include <lua.hpp>

namespace Velkor::UI {
namespace {

// Runs room scripts against a real message pump, so a test sees both the error a call raises and
// what it queued.
class ScreenLuaTest : public Tests::ScriptTest, public Tests::UiContext {
protected:
  ScreenLuaTest() {
    // The ui methods refuse a picture the index lacks, so these must be in before a script runs.
    Tests::AddScreenPictures(*atlas, context.resources);
    ui = &pump;
  }

  // Runs try(ui.<call>) in a room script and gives the error.
  std::string error(const std::string& call) {
    // The call is spliced in as the arguments of try: the method, then ui as its self, then the
    // rest. The error text comes back through the local store, and stored gives it in quotes,
    // which the expectations include.
    auto env = room("room", Tests::LUA_TRY + "function main() localStore:set('e', try(" + call + ")) end");
    return stored("e");
  }

  MessagePump pump{&context};
};

// Reads two tables made by Lua source through popDialogScript, as `dialog`
// does.
class DialogScriptTableTest : public ::testing::Test {
protected:
  void read(const std::string& actors, const std::string& lines) {
    // Call this once per test: the destructor closes only the state made last.
    L = luaL_newstate();
    lua_pushnil(L);  // stands for the binding's own table
    // Both tables land above the nil, actors at index 2 and lines at 3. A failed assertion leaves
    // only this helper, so the tests check the sizes before they read the entries.
    ASSERT_EQ(0, luaL_dostring(L, ("return " + actors + ", " + lines).c_str())) << lua_tostring(L, -1);
    Scripting::UILua::popDialogScript(L, &table, &pieces, 2);
    EXPECT_EQ(1, lua_gettop(L)) << "both tables popped";
  }
  ~DialogScriptTableTest() override {
    if (L != nullptr) lua_close(L);
  }

  lua_State* L = nullptr;
  std::unordered_map<std::string, IO::ActorDetails> table;
  std::vector<IO::DialogPiece> pieces;
};

TEST_F(DialogScriptTableTest, AnActorWithOnlyANameAndAPortraitTakesTheDefaults) {
  read(R"({{name = "ANNA", portrait = "P"}})", R"({{actor = "ANNA", lines = {"Hello"}}})");
  ASSERT_EQ(1u, table.size());
  const IO::ActorDetails& anna = table.at("ANNA");
  EXPECT_EQ(std::vector<std::string>{"P"}, anna.layers);
  EXPECT_EQ(1.0f, anna.r);
  EXPECT_EQ(1.0f, anna.g);
  EXPECT_EQ(1.0f, anna.b);
  EXPECT_EQ(19, anna.sound);
  ASSERT_EQ(1u, pieces.size());
  EXPECT_EQ("ANNA", pieces[0].actor);
  EXPECT_EQ(std::vector<std::string>{"Hello"}, pieces[0].lines);
  // Without 'stagger' the piece carries -1, which cannot be a real delay.
  EXPECT_EQ(-1.0, pieces[0].secondsPerCharacter);
}

// A given 0 counts as a value, so green is 0 and not the default 1, and the sound 42.9 is cut to
// 42, not rounded.
TEST_F(DialogScriptTableTest, LayersColourSoundAndStaggerAreTakenInOrder) {
  read(
      R"({{name = "BO", portrait = {"B1", "B2"}, color = {r = 0.5, g = 0, b = 1}, sound = 42.9},
           {name = "BO", portrait = "SECOND"}, {name = "CY", portrait = "C"}})",
      R"({{actor = "BO", stagger = 0.1, lines = {"one", "two"}}, {actor = "CY", lines = {"three"}}})");
  ASSERT_EQ(2u, table.size());
  const IO::ActorDetails& bo = table.at("BO");
  EXPECT_EQ((std::vector<std::string>{"B1", "B2"}), bo.layers) << "the first of a name stays";
  EXPECT_EQ(0.5f, bo.r);
  EXPECT_EQ(0.0f, bo.g);
  EXPECT_EQ(1.0f, bo.b);
  EXPECT_EQ(42, bo.sound);
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(0.1, pieces[0].secondsPerCharacter);
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), pieces[0].lines);
  EXPECT_EQ("CY", pieces[1].actor);
}

TEST_F(ScreenLuaTest, BrokenDialogueTablesAreScriptErrorsThatQueueNothing) {
  // In the raw string both backslashes reach Lua, which reads them as one; the expected messages
  // are plain literals and hold one as well.
  const std::string anna = R"({{name = "ANNA", portrait = "RESOURCES\\TEST\\KEEPER"}})";
  const std::string line = R"({{actor = "ANNA", lines = {"Hi"}}})";
  const struct {
    std::string actors, lines, message;
  } cases[] = {
      {"{}", line, "the actors table is empty"},
      {anna, "{}", "the lines table is empty"},
      {"'ANNA'", line, "expected a table of actors but found a value of type string"},
      {anna, "nil", "expected a table of lines but found a value of type nil"},
      {R"({name = "ANNA", portrait = "P"})", line, "the actors table must be an array, not a table"},
      {R"({{portrait = "P"}})", line, "actor 1 has no 'name'"},
      {R"({{name = 5, portrait = "P"}})", line, "actor 1: 'name' must be a string, not a number"},
      {R"({{name = "ANNA"}})", line, "actor 1 ('ANNA') has no 'portrait'"},
      {R"({{name = "ANNA", portrait = {"P", 3}}})", line,
       "actor 1 ('ANNA'): 'portrait' holds a number at 2, not a string"},
      {R"({{name = "ANNA", portrait = "P", color = {r = 1, g = 1}}})", line, "actor 1 ('ANNA'): 'color' has no 'b'"},
      {R"({{name = "ANNA", portrait = "P", sound = "loud"}})", line,
       "actor 1 ('ANNA'): 'sound' must be a number, not a string"},
      {anna, R"({{actor = "ANNA"}})", "line 1 has no 'lines'"},
      {anna, R"({{actor = "ANNA", lines = {}}})", "line 1: 'lines' is empty"},
      {anna, R"({{actor = "ANNA", lines = "Hi"}})", "line 1: 'lines' must be an array, not a string"},
      {anna, R"({{lines = {"Hi"}}})", "line 1 has no 'actor'"},
      {anna, R"({{actor = "ANNA", lines = {"Hi"}}, {actor = "BO", lines = {"Hi"}}})",
       "line 2 names the unknown actor 'BO'"},
      {anna, R"({{actor = "ANNA", stagger = "slow", lines = {"Hi"}}})",
       "line 1: 'stagger' must be a number, not a string"},
      {R"({{name = "ANNA", portrait = "RESOURCES\\NOWHERE"}})", line,
       "the resource pack has no picture 'RESOURCES\\NOWHERE'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ("'ui:dialog: " + c.message + "'", error("ui.dialog, ui, " + c.actors + ", " + c.lines)) << c.message;
    // A dialogue is refused as a whole: nothing may be queued even if only its second line is
    // wrong.
    EXPECT_EQ(nullptr, pump.peek()) << c.message;
  }
  EXPECT_TRUE(sounds.effects.empty()) << "no dialogue opened";
}

TEST_F(ScreenLuaTest, ScriptsOpenTheScreensOneAfterAnother) {
  // The script queues all seven screens in one go; the loop then shows them in order. The banner
  // without a track must pick "static", though the chest also has "default", and the number 42 is
  // taken as text.
  auto env = room("room", R"(
    function main()
      ui:dialog({{name = "ANNA", portrait = {"RESOURCES\\TEST\\KEEPER", "RESOURCES\\TEST\\LANTERN"}}},
                {{actor = "ANNA", lines = {"Hi"}}})
      ui:banner("Gem", "Shines", "RESOURCES\\TEST\\CHEST")
      ui:banner("Gem", "Shines", "RESOURCES\\TEST\\CHEST", "open")
      ui:sign("First")
      ui:sign("Second")
      ui:letter("To", "Body", "From")
      ui:smallLetter(42)
    end)");
  const auto front = [&] { return pump.peek(); };
  std::vector<std::string> shown;
  // The limit of seven keeps a screen that will not close from looping for ever; it would show up
  // as a repeated entry instead.
  for (int i = 0; i < 7 && front() != nullptr; ++i) {
    // Cleared so that the pictures found belong to the screen now in front.
    target.clear();
    pump.update(0.0);
    std::string drawn;
    for (const std::string& resource :
         {Tests::KEEPER, Keys::Dialogue::WOODEN_SIGN, Keys::Dialogue::LETTER_POPUP, Keys::Dialogue::LETTER_POPUP_SMALL})
      if (!target.of(resource).empty()) drawn = resource;
    // Both banners use the chest, so its track is noted instead of the resource name to tell them
    // apart.
    if (!target.of(Tests::CHEST).empty()) drawn = target.of(Tests::CHEST)[0].track;
    shown.push_back(drawn);
    pump.update(1.5);                             // banners take input after a second
    pump.guiActionKeyPressed(GuiAction::Cancel);  // ends the dialogue, closes banners
    pump.guiActionKeyPressed(GuiAction::Ok);      // closes pop-ups
    // Gives the pump a turn after the closing keys, before the loop looks at the front again.
    pump.update(0.0);
  }
  EXPECT_EQ((std::vector<std::string>{Tests::KEEPER, "static", "open", Keys::Dialogue::WOODEN_SIGN,
                                      Keys::Dialogue::WOODEN_SIGN, Keys::Dialogue::LETTER_POPUP,
                                      Keys::Dialogue::LETTER_POPUP_SMALL}),
            shown);
  EXPECT_EQ(nullptr, front());
}

TEST_F(ScreenLuaTest, WrongArgumentsAndMissingPicturesNameTheMethod) {
  // In the last case the backslashes are escaped twice, for C++ and for Lua: four here are one in
  // the name the script passes.
  const struct {
    std::string call, message;
  } cases[] = {
      {"ui.sign, ui, {}", "ui:sign: Expected a string but found a value of type table"},
      {"ui.sign, ui", "ui:sign: Expected a string but found a value of type nil"},
      {"ui.smallLetter, ui, nil", "ui:smallLetter: Expected a string but found a value of type nil"},
      {"ui.letter, ui, 'To', 'Body'", "ui:letter: Expected a string but found a value of type nil"},
      {"ui.banner, ui, 'T', 'D'", "ui:banner: Expected a string but found a value of type nil"},
      {"ui.banner, ui, 'T', 'D', 'RESOURCES\\\\NOWHERE'",
       "ui:banner: the resource pack has no picture 'RESOURCES\\NOWHERE'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ("'" + c.message + "'", error(c.call)) << c.call;
    EXPECT_EQ(nullptr, pump.peek()) << c.call;
  }
  // From here the test takes things away from the shared context, so this comes after the table of
  // cases. Even the board a method picks itself must be in the index.
  context.resources.erase(Keys::Dialogue::WOODEN_SIGN);
  EXPECT_EQ("'ui:sign: the resource pack has no picture '" + Keys::Dialogue::WOODEN_SIGN + "''",
            error("ui.sign, ui, 'Hi'"));
  // The sign's picture is still missing, so this also shows that a missing ui is reported first.
  ui = nullptr;
  EXPECT_EQ("'ui:sign: ui is not available to this script'", error("ui.sign, ui, 'Hi'"));
}

}  // namespace
}  // namespace Velkor::UI
