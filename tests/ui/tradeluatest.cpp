// ui:healer, ui:shop and ui:portals in real LuaJIT: the tables they take, the script
// errors that queue nothing, and the screens they queue for the player.
#include "ui/tradefixture.h"

#include "profile/profile.h"
#include "scripting/scriptfixture.h"
#include "ui/dialogue/healer.h"
#include "ui/dialogue/portalguielement.h"
#include "ui/dialogue/shop.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {
namespace {

// Put in front of a script's own code, so main sees actors, lines and item() as globals while f
// stays local. item() builds a complete good of constant functions; without removes one field,
// then extra is copied over the rest, so a case differs from a valid good in just the field it
// names. sold_out is not among the defaults because a good may lack it. The doubled backslashes
// survive the raw string and become single ones in Lua.
const std::string TABLES = R"(
actors = {{name = "SAGE", portrait = "RESOURCES\\TEST\\KEEPER"}}
lines = {{actor = "SAGE", lines = {"Hi", "Poor", "Fine"}}}
local function f(value) return function() return value end end
function item(without, extra)
  local t = {title = f("T"), description = f("D"), price = f(1), available = f(true), icon = f("gem"),
             icon_na = f("gem_na"), consume = f(nil)}
  if without then t[without] = nil end
  for k, v in pairs(extra or {}) do t[k] = v end
  return t
end
)";

class TradeLuaTest : public ::testing::Test {
protected:
  // Runs try(ui.<call>) in a script and gives the error.
  std::string error(const std::string& call) {
    // The call is an argument list with the method first and ui as its self, because try takes the
    // function and its arguments apart to catch the error. main has run by the time script()
    // returns, so the answer is already in the store.
    auto env = h.script(Tests::LUA_TRY + TABLES + "function main() localStore:set('e', try(" + call + ")) end");
    return h.stored("e");
  }

  Tests::TradeHarness h;
};

TEST_F(TradeLuaTest, TablesThatDoNotHoldTogetherAreScriptErrorsThatQueueNothing) {
  h.makePlayer();
  // Each case breaks one rule and keeps the other arguments valid, so the message can come from
  // that rule alone. Positions in the messages count from 1 as in Lua: {item(), 'gem'} is faulted
  // at item 2.
  const struct {
    std::string call, message;
  } cases[] = {
      {"ui.shop, ui, actors, lines, 'wares'", "ui:shop: expected a table of goods but found a value of type string"},
      {"ui.shop, ui, actors, lines, {a = item()}", "ui:shop: the goods must be an array, not a table"},
      {"ui.shop, ui, actors, lines, {item(), 'gem'}", "ui:shop: item 2 must be a table, not a string"},
      {"ui.shop, ui, actors, lines, {item('price')}", "ui:shop: item 1 has no 'price'"},
      {"ui.shop, ui, actors, lines, {item(), item('consume')}", "ui:shop: item 2 has no 'consume'"},
      {"ui.shop, ui, actors, lines, {item(nil, {icon = 'gem'})}",
       "ui:shop: item 1: 'icon' must be a function, not a string"},
      {"ui.shop, ui, actors, lines, {item(nil, {sold_out = true})}",
       "ui:shop: item 1: 'sold_out' must be a function, not a boolean"},
      {"ui.shop, ui, {}, lines, {item()}", "ui:shop: the actors table is empty"},
      {"ui.shop, ui, actors, {{actor = 'BO', lines = {'x'}}}, {item()}",
       "ui:shop: line 1 names the unknown actor 'BO'"},
      {"ui.healer, ui, -1, actors, lines", "ui:healer: the price per point must not be negative, not -1"},
      {"ui.healer, ui, 'cheap', actors, lines",
       "ui:healer: expected a price per point but found a value of type string"},
      {"ui.healer, ui, 10", "ui:healer: expected a table of actors but found a value of type nil"},
      {"ui.healer, ui, 10, actors, {{actor = 'SAGE', lines = {}}}", "ui:healer: line 1: 'lines' is empty"},
      {"ui.portals, ui, {'duskspire'}", "ui.portals expected an array as input"},
      {"ui.portals, ui", "ui.portals expected an array as input"},
      {"ui.portals, ui, {{name = 'Nowhere', level = 'x'}}", "ui:portals: 'Nowhere' is no travel portal"},
      {"ui.portals, ui, {{name = 'duskspire'}}", "ui:portals: destination 1 has no 'level'"},
      {"ui.portals, ui, {{name = 'duskspire', level = 'a'}, {name = 5, level = 'b'}}",
       "ui:portals: destination 2: 'name' must be a string, not a number"},
  };
  // The pump is shared by all the cases, so checking it after each call pins a leftover screen on
  // the call that queued it.
  for (const auto& c : cases) {
    EXPECT_EQ(c.message, error(c.call)) << c.call;
    EXPECT_EQ(nullptr, h.pump.peek()) << c.call;
  }
  // Done after the table of cases because the picture stays missing for the rest of the test. The
  // arguments below are all valid, which leaves the missing picture as the sole reason to refuse.
  h.context.resources.erase(Keys::Gui::SHOP_ITEMS);
  EXPECT_EQ("ui:shop: the resource pack has no picture '" + Keys::Gui::SHOP_ITEMS + "'",
            error("ui.shop, ui, actors, lines, {item()}"))
      << "the grid's pictures are checked when the vendor opens";
  EXPECT_TRUE(h.audio.effects.empty()) << "no screen opened";
}

// makePlayer() is left out on purpose here; the arguments themselves would be accepted.
TEST_F(TradeLuaTest, TheTradingScreensNeedThePlayer) {
  // Each string is both the call and the source of the expected name: the part before the first
  // comma, "healer" in "healer, ui, 1, actors, lines", goes into the message.
  for (const std::string method : {"healer, ui, 1, actors, lines", "shop, ui, actors, lines, {}",
                                   "portals, ui, {{name = 'duskspire', level = 'a'}}"})
    EXPECT_EQ("ui:" + method.substr(0, method.find(',')) + ": this script has no player to trade with",
              error("ui." + method));
  EXPECT_EQ(nullptr, h.pump.peek());
}

TEST_F(TradeLuaTest, NoDestinationsOpenAPickerThatOnlyCloses) {
  h.makePlayer();
  auto env = h.script("function main() ui:portals({}) end");
  auto* picker = dynamic_cast<PortalGuiElement*>(h.pump.peek());
  ASSERT_NE(nullptr, picker);
  h.frame();
  h.pump.guiActionKeyPressed(GuiAction::Down);
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  h.frame();
  EXPECT_EQ(picker, h.pump.peek()) << "ok has nothing to choose";
  EXPECT_EQ(0, h.messages.count("portal-travel"));
  h.pump.guiActionKeyPressed(GuiAction::Cancel);
  // Cancel marks the picker disposed at once, but the pump lets go of it during an update, hence
  // the frame before the queue is checked.
  EXPECT_TRUE(picker->isDisposed());
  h.frame();
  EXPECT_EQ(nullptr, h.pump.peek());
}

TEST_F(TradeLuaTest, ScriptsQueueTheHealerTheVendorAndThePickerInTurn) {
  // The sums are chosen to tell 10 from 10.7: ten boost points at 10 cost exactly the 100 gold
  // carried, while at 10.7 they would cost 107 and be out of reach.
  h.profile->data().gold = 100;
  h.profile->data().maxHitpoints = 10;
  h.makePlayer();  // 6 of 10 hit points, no boost
  h.profile->unlockPortal("duskspire");
  auto env = h.script(TABLES + R"(
    function main()
      ui:healer(10.7, actors, lines)
      ui:shop(actors, lines, {})
      ui:portals({{name = "Shade Forest", level = "shade/a.level"}, {name = "duskspire", level = "c.level"}})
    end)");
  // The three calls queue in the order made, and the pump shows the front one. Each screen has to
  // be closed and a frame run before the next one can be found with peek().
  ASSERT_NE(nullptr, dynamic_cast<Healer*>(h.pump.peek()));
  h.frame();
  h.pump.guiActionKeyPressed(GuiAction::Ok);  // heal and boost: 10 boost points at 10, not 10.7
  h.frame();
  EXPECT_EQ(0u, h.profile->gold());
  ASSERT_EQ(1, h.messages.count("hm-heal-player"));
  // The points are the missing health, 10 - 6 = 4; the boost travels as a flag and not as a number
  // of points.
  EXPECT_EQ("{boost=true,points=4}", Tests::Describe(h.messages.named("hm-heal-player")[0]));

  ASSERT_NE(nullptr, dynamic_cast<Shop*>(h.pump.peek()));
  h.frame();
  h.pump.guiActionKeyPressed(GuiAction::Cancel);
  h.frame();

  ASSERT_NE(nullptr, dynamic_cast<PortalGuiElement*>(h.pump.peek()));
  h.frame();
  // The tildes mark the selected row, here the first. Its portal was not unlocked, so question
  // marks stand in for the name.
  EXPECT_EQ("~???~", h.textAt(2.25f, -6.0f, 6.0f)) << "in the order given";
  // The row shows a display name instead of the script's "duskspire", and textAt leaves out the
  // blank between its words.
  EXPECT_EQ("THESPIRE", h.textAt(0.75f, -6.0f, 6.0f));
  h.pump.guiActionKeyPressed(GuiAction::Down);
  h.pump.guiActionKeyPressed(GuiAction::Ok);
  // The choice is published by the key press itself, without waiting for a frame, and carries the
  // name and level as the script gave them, not the text on the row.
  ASSERT_EQ(1, h.messages.count("portal-travel"));
  EXPECT_EQ("{level='c.level',name='duskspire'}", Tests::Describe(h.messages.named("portal-travel")[0]));
  h.frame();
  EXPECT_EQ(nullptr, h.pump.peek());
}

}  // namespace
}  // namespace Velkor::UI
