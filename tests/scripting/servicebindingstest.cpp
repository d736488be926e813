/*
 * Runs short Lua scripts against the services bound to them and checks what arrives on the C++
 * side. A test prepares its fake or Recorders, sets the fixture's service pointers and only then
 * calls room(); main() has run by the time that returns, so the checks follow directly. Errors are
 * caught inside Lua and, where a store exists, carried out through localStore, which stored()
 * reads back as text.
 */
#include "sound/audioplayer.h"
#include "resources/i18n.h"
#include "scriptfixture.h"
#include "scriptvalues/scriptevents.h"

#include <stdexcept>

#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Scripting;
using Velkor::Tests::LUA_TRY;
using Velkor::Tests::Recorder;

namespace {

using ServiceBindingsTest = Velkor::Tests::ScriptTest;

// Records what scripts ask of the audio player; type 99 fails like a missing sound file.
class FakeAudio : public Tests::RecordingAudio {
public:
  void playSoundFx(AudioType::Type type, float volume, bool force) override {
    // Thrown before the base class records anything, so a failed effect does not appear in
    // calls().
    if (type == 99) throw std::runtime_error("no sound 99");
    RecordingAudio::playSoundFx(type, volume, force);
  }

  // The music requests, then the effects, as text.
  std::vector<std::string> calls() const {
    // Grouping by kind loses the order between music and effects: a script that plays an effect
    // first still has its music listed first.
    std::vector<std::string> out;
    // A recorded type below zero stands for a stop request. std::to_string prints six decimals, so
    // a volume of 0.5 reads 0.500000.
    for (const Music& m : music)
      out.push_back(m.type < 0 ? "stop" : "music " + std::to_string(m.type) + " " + std::to_string(m.volume));
    for (const Effect& e : effects)
      out.push_back("fx " + std::to_string(e.type) + " " + std::to_string(e.volume) + (e.force ? " forced" : ""));
    return out;
  }
};

TEST_F(ServiceBindingsTest, AudioOptionalArgumentsFollowTheNumberOfValues) {
  // Declared before env and therefore destroyed after it, so the environment never outlives the
  // player it points to.
  FakeAudio fake;
  audio = &fake;
  auto env = room("room", R"(
    function main()
      audio:playBackgroundMusic(1005)
      audio:playBackgroundMusic(1006, 0.5)
      audio:stopBackgroundMusic()
      audio:playSoundFx(11)
      audio:playSoundFx(12, 0.5)
      audio:playSoundFx(13, 0.5, true)
      local ok, err = pcall(audio.playSoundFx, audio, 99)
      localStore:set("err", err)
    end)");
  // With the type alone the volume is 1 and the effect is not forced; a second value sets the
  // volume and a third the force flag. The failing type 99 leaves no entry.
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"music 1005 1.000000", "music 1006 0.500000", "stop",
                                                    "fx 11 1.000000", "fx 12 0.500000", "fx 13 0.500000 forced"}));
  EXPECT_EQ(stored("err"), "'no sound 99'") << "the exception's own message, not a bare C++ exception";
}

TEST_F(ServiceBindingsTest, AudioTypesOutsideTheIntRangeAreClamped) {
  FakeAudio fake;
  audio = &fake;
  // In Lua 0/0 is NaN, which has no nearest end of the int range and becomes 0, while 1e30 becomes
  // the largest int, 2147483647.
  auto env = room("room", "function main() audio:playSoundFx(1e30); audio:playBackgroundMusic(0/0) end");
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"music 0 1.000000", "fx 2147483647 1.000000"}));
}

TEST_F(ServiceBindingsTest, TranslationFillsNamedValues) {
  // The placeholder %n% occurs twice in the text, to show that each occurrence is filled and not
  // just the first.
  I18n translator({{"en-us", {{"__langname", "English"}, {"greet", "Hello %n%, %n%!"}}}}, "en-us");
  i18n = &translator;
  // The last call uses i18n.t with a dot, so i18n has to be passed by hand as the first argument;
  // try then returns the error message in place of a result.
  auto env = room("room", LUA_TRY + R"(
    function main()
      localStore:set("filled", i18n:t("greet", {n = "3"}))
      localStore:set("plain", i18n:t("greet"))
      localStore:set("number", try(i18n.t, i18n, "greet", {n = 3}))
    end)");
  EXPECT_EQ(stored("filled"), "'Hello 3, 3!'");
  EXPECT_EQ(stored("plain"), "'Hello %n%, %n%!'");
  // Lua readily turns numbers into strings, but the binding does not: "3" is accepted and 3 is
  // refused.
  EXPECT_EQ(stored("number"), "'i18n:t expects texts as values, but 'n' is a number'");
}

TEST_F(ServiceBindingsTest, EffectShaderAndTransitionPublish) {
  // The recorders have to exist before room(), because the events are published while it runs.
  Recorder<Event::QuakeOccured> quakes(&events);
  Recorder<Event::ToggleEffect> toggles(&events);
  Recorder<Event::SetShaderParam> params(&events);
  Recorder<Event::SetSquareCurtain> curtains(&events);
  auto env = room("room", R"(
    function main()
      effect:screenShake(0.5, false)
      effect:linearScreenShake(0.5, true)
      effect:enable("Thunder")
      effect:disable("ScreenShake")
      shader:setValue("greenContrast", 0.3)
      transition:setSquareCurtain(0.75)
    end)");
  ASSERT_EQ(quakes.received.size(), 2u);
  // The script passes only a duration and a sound flag. The strength comes from the function
  // chosen: 1 for screenShake and 3 for linearScreenShake, which also differ in their model.
  EXPECT_EQ(quakes.received[0].strength, 1.0f);
  EXPECT_EQ(quakes.received[0].duration, 0.5);
  EXPECT_FALSE(quakes.received[0].sound);
  EXPECT_EQ(quakes.received[0].model, Event::QuakeOccured::SINE);
  EXPECT_EQ(quakes.received[1].strength, 3.0f);
  EXPECT_TRUE(quakes.received[1].sound);
  EXPECT_EQ(quakes.received[1].model, Event::QuakeOccured::JITTER);
  ASSERT_EQ(toggles.received.size(), 2u);
  EXPECT_EQ(toggles.received[0].name, "Thunder");
  EXPECT_TRUE(toggles.received[0].enabled);
  EXPECT_EQ(toggles.received[1].name, "ScreenShake");
  EXPECT_FALSE(toggles.received[1].enabled);
  ASSERT_EQ(params.received.size(), 1u);
  EXPECT_EQ(params.received[0].name, "greenContrast");
  EXPECT_EQ(params.received[0].value, 0.3f);
  ASSERT_EQ(curtains.received.size(), 1u);
  EXPECT_EQ(curtains.received[0].limit, 0.75f);
}

TEST_F(ServiceBindingsTest, LocalStoreKeepsKinds) {
  // Reading a key that was never set raises an error and does not give nil, so that call goes
  // through try.
  auto env = room("room", LUA_TRY + R"(
    function main()
      localStore:set("flag", true)
      localStore:set("count", "12")
      localStore:set("name", "abc")
      localStore:set("replaced", 1)
      localStore:set("replaced", "now text")
      localStore:set("kinds", type(localStore:get("flag")) .. type(localStore:get("count")) .. type(localStore:get("name")))
      localStore:set("missing", try(localStore.get, localStore, "never"))
    end)");
  EXPECT_EQ(stored("flag"), "true");
  // Describe would put quotes around a text; their absence shows that the text "12" was stored as
  // a number. The joined type names below confirm it from the Lua side.
  EXPECT_EQ(stored("count"), "12");
  EXPECT_EQ(stored("name"), "'abc'");
  // Setting a key again replaces its kind as well as its value: the number 1 gives way to a text.
  EXPECT_EQ(stored("replaced"), "'now text'");
  EXPECT_EQ(stored("kinds"), "'booleannumberstring'");
  EXPECT_EQ(stored("missing"), "'localStore has no value under 'never''");
}

TEST_F(ServiceBindingsTest, ScriptWithoutAStoreGetsAClearError) {
  // Built by hand because room() passes the fixture's store. With no store to carry the message
  // out, the script writes it to the log.
  const std::string path = script("item", R"(
    function main() local ok, err = pcall(localStore.set, localStore, "k", 1); log:error(err) end)");
  ScriptEnvironment env(path, "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, "quests.json");
  EXPECT_NE(logText().find("[error] localStore is not available to this script"), std::string::npos);
}

TEST_F(ServiceBindingsTest, SystemAndLogStack) {
  // Values that change from run to run are reduced to a boolean inside the script, so that a fixed
  // text can be expected.
  auto env = room("room", R"(
    function main()
      local r = system:rand()
      localStore:set("rand", r >= 0 and r <= 1)
      localStore:set("name", system:name())
      localStore:set("time", system:time() > 1600000000)
      log:stack()
    end)");
  EXPECT_EQ(stored("rand"), "true");
  EXPECT_EQ(stored("name"), "'pc'");
  EXPECT_EQ(stored("time"), "true");
  const std::string log = logText();
  EXPECT_NE(log.find("[error] Stacktrace:"), std::string::npos);
  // The path is the relative one that script() returned. The search stops at the colon, so the
  // position within the script is left open.
  EXPECT_NE(log.find("1 -> scripts/room.lua:"), std::string::npos);
  EXPECT_NE(log.find("[unknown], (Lua)"), std::string::npos) << log;
}

} // namespace
