/*
 * Runs Lua scripts against a real message pump and checks what they leave in its queue, on the
 * event bus, in the log and in their store. room() builds a script whose main runs at once, so
 * recorders, a null ui or the debug writer must be in place before it is called. Key presses go
 * straight to the pump and frames() lets time pass, which is when an answered element makes way
 * for the next. Results come back through localStore, read as text by stored(), with strings in
 * single quotes.
 */
#include "ui/uifixture.h"

#include "core/events.h"
#include "render/debugwriter.h"
#include "render/text.h"
#include "scripting/scriptfixture.h"
#include "ui/messagepump.h"

#include <regex>

namespace Velkor::UI {
namespace {

// Seconds for each update, large enough that a few frames cover a filling meter.
constexpr double FRAME = 0.25;

// Scripts of a room whose `ui` is a real message pump.
class UiLuaTest : public Tests::ScriptTest, public Tests::UiContext {
protected:
  // room() hands this pointer to the scripts it builds, so a test that wants another value must
  // change it first.
  UiLuaTest() { ui = &pump; }

  void frames(int n) {
    for (int i = 0; i < n; ++i) pump.update(FRAME);
  }

  // Its context belongs to the UiContext base, which is fully built before this member.
  MessagePump pump{&context};
};

TEST_F(UiLuaTest, TheYesNoCallbackRunsOnceWithTheAnswer) {
  // The first callback writes to the store itself. The second changes only the Lua variable, so
  // read() is needed later to bring it out. The number 42 is accepted as a question.
  auto env = room("room", R"(
    answers = ""
    function main()
      ui:yesNoDialog("Open the gate?", function(yes)
        answers = answers .. tostring(yes) .. ";"
        localStore:set("answers", answers)
      end)
      ui:yesNoDialog(42, function(yes) answers = answers .. "second " .. tostring(yes) .. ";" end)
    end
    function read() localStore:set("answers", answers) end)");
  ASSERT_NE(nullptr, pump.peek());
  EXPECT_TRUE(pump.isBlocking());
  frames(1);
  // The dialog starts on No; Up moves to Yes.
  pump.guiActionKeyPressed(GuiAction::Up);
  pump.guiActionKeyPressed(GuiAction::Ok);
  // A second press before the next frame must neither answer the first question again nor reach
  // the one behind it.
  pump.guiActionKeyPressed(GuiAction::Ok);
  EXPECT_EQ("'true;'", stored("answers"));
  // Gives the pump time to drop the answered question and bring up the second, which Cancel then
  // answers with false.
  frames(2);
  pump.guiActionKeyPressed(GuiAction::Cancel);
  env->call("read", {});
  EXPECT_EQ("'true;second false;'", stored("answers"));
  frames(1);
  EXPECT_FALSE(pump.isBlocking());
}

TEST_F(UiLuaTest, YesNoDialogChecksItsArguments) {
  auto env = room("room", Tests::LUA_TRY + R"(
    function main()
      localStore:set("number", try(ui.yesNoDialog, ui, "Open?", 5))
      localStore:set("missing", try(ui.yesNoDialog, ui, "Open?"))
      localStore:set("question", try(ui.yesNoDialog, ui, {}, function() end))
    end)");
  EXPECT_EQ("'ui:yesNoDialog called with unexpected value of type (number) as param #2'", stored("number"));
  EXPECT_EQ("'ui:yesNoDialog called with unexpected value of type (nil) as param #2'", stored("missing"));
  EXPECT_EQ("'ui:yesNoDialog called with unexpected value of type (table) as param #1'", stored("question"));
  // A refused call leaves nothing in the queue, even where the question itself was valid.
  EXPECT_EQ(nullptr, pump.peek());
}

TEST_F(UiLuaTest, AnAnswerAfterTheScriptEndedCallsNothing) {
  auto env = room("room", R"(
    function main() ui:yesNoDialog("Still there?", function(yes) localStore:set("late", yes) end) end)");
  // Ends the script while its question is still queued. The dialog stays and takes the keys, but
  // its callback now leads to a log entry instead of Lua code.
  env.reset();
  pump.guiActionKeyPressed(GuiAction::Up);
  pump.guiActionKeyPressed(GuiAction::Ok);
  frames(1);
  EXPECT_EQ("<unset>", stored("late"));
  EXPECT_EQ(nullptr, pump.peek());
  EXPECT_NE(logText().find("A Lua function was called after its script had ended"), std::string::npos);
}

TEST_F(UiLuaTest, ScriptsDriveBossMetersByName) {
  auto env = room("room", R"(
    function main()
      ui:initBossMeter("boss", 100)
      localStore:set("unknown", ui:hasBossMeter("ghost"))
    end
    function hit()
      ui:reduceBossMeter("boss", 30)
      localStore:set("value", ui:bossMeterValue("boss"))
      ui:setBossMeter("ghost", 5)
      ui:reduceBossMeter("ghost", 5)
      localStore:set("ghost", ui:bossMeterValue("ghost"))
      ui:clearBossMeters()
      localStore:set("cleared", ui:hasBossMeter("boss"))
    end)");
  EXPECT_TRUE(pump.hasBossMeter("boss"));
  EXPECT_EQ("false", stored("unknown"));
  // 12 frames of 0.25 s make 3 s, past the time the meter needs to fill, so the hit below starts
  // from the full 100.
  frames(12);  // filled after 2.5 s
  env->call("hit", {});
  EXPECT_EQ("70", stored("value"));
  // An unknown name gives 0 and a logged error, not a Lua error; otherwise hit() would have
  // stopped before clearing the meters.
  EXPECT_EQ("0", stored("ghost"));
  EXPECT_EQ("false", stored("cleared"));
  for (const char* method : {"setBossMeter", "reduceBossMeter", "bossMeterValue"})
    EXPECT_NE(logText().find(std::string("[error] ui:") + method + " found no boss meter named 'ghost'"),
              std::string::npos)
        << method;
}

TEST_F(UiLuaTest, StageRequestsArePublishedAndTheShrineNeedsThePlayer) {
  // The recorders listen before the script is built, because main publishes its requests during
  // room().
  Tests::Recorder<Event::StartCutscene> cutscenes(&events);
  Tests::Recorder<Event::HideHud> hides(&events);
  Tests::Recorder<Event::ShowHud> shows(&events);
  Tests::Recorder<Event::ShowEndCredits> credits(&events);
  auto env = room("room", Tests::LUA_TRY + R"(
    function main()
      ui:cutscene()
      ui:hideHud()
      ui:showHud()
      ui:endCredits()
      localStore:set("charms", try(ui.charms, ui))
    end)");
  EXPECT_EQ(1u, cutscenes.received.size());
  EXPECT_EQ(1u, hides.received.size());
  EXPECT_EQ(1u, shows.received.size());
  EXPECT_EQ(1u, credits.received.size());
  EXPECT_EQ("'ui:charms: this script has no player to wear charms'", stored("charms"));
}

TEST_F(UiLuaTest, AScriptWithoutAUiGetsAnErrorButItsRequestsStillGo) {
  // Set before room() so that the script gets no pump. Its ui table is still there: calls that
  // need the pump raise an error, while hideHud travels over the event bus and gets through.
  ui = nullptr;
  Tests::Recorder<Event::HideHud> hides(&events);
  auto env = room("item", Tests::LUA_TRY + R"(
    function main()
      localStore:set("meter", try(ui.initBossMeter, ui, "boss", 10))
      localStore:set("question", try(ui.yesNoDialog, ui, "q", function() end))
      ui:hideHud()
    end)");
  EXPECT_EQ("'ui is not available to this script'", stored("meter"));
  EXPECT_EQ("'ui is not available to this script'", stored("question"));
  EXPECT_EQ(1u, hides.received.size());
}

TEST_F(UiLuaTest, OverlayWritesTheDebugText) {
  // The writer has to exist before main runs, since main writes to it straight away.
  DebugWriter::Initialize(&context);
  auto env = room("room", R"(
    function main()
      overlay:write("A")
      overlay:append("B")
      overlay:numbering(true)
      overlay:append("C")
      overlay:numbering(false)
    end)");
  // Kept as a string of its own, so it can still be compared after the writer is released.
  const std::string text = DebugWriter::GetDebugWriter()->toString();
  DebugWriter::Release();
  // The pattern asks for a three-digit number before C alone, the one line appended while
  // numbering was on, and leaves its value open.
  EXPECT_TRUE(std::regex_match(text, std::regex("A\nB\n[0-9]{3} C\n"))) << text;
}

} // namespace
} // namespace Velkor::UI
