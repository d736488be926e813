// The vendor opened by ui:shop in real LuaJIT over the harness's player: the greeting's
// menu, the grid of goods with their script tables, buying, the bank from the vendor,
// and goods whose scripts misbehave.
#include "ui/tradefixture.h"

#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "ui/dialogue/banksubui.h"
#include "ui/dialogue/shop.h"
#include "ui/dialogue/shopentry.h"
#include "ui/dialogue/shopsubui.h"
#include "resources/screenkeys.h"

#include <lua.hpp>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// A merchant and the three goods of the tests: a heart sold once for heart_price, a
// bottle without "sold_out" priced bottle_price, a gem at 12.9. Every call of a goods
// function is counted under "item.function".
const std::string GOODS = R"(
calls = {}
heart_price, bottle_price, heart_sold = 100, 100, false
function count(name) return calls[name] or 0 end
function forget() calls = {} end
local function good(name, fields)
  local item = {}
  for key, value in pairs(fields) do
    item[key] = function() calls[name .. "." .. key] = (calls[name .. "." .. key] or 0) + 1; return value() end
  end
  item.icon = function() return name end
  item.icon_na = function() return name .. "_na" end
  return item
end
goods = {
  good("heart", {title = function() return "Heart" end, description = function() return "One more" end,
                 price = function() return heart_price end, sold_out = function() return heart_sold end,
                 available = function() return true end, consume = function() heart_sold = true end}),
  good("bottle", {title = function() return "Bottle" end, description = function() return "Refill" end,
                  price = function() return bottle_price end, available = function() return true end,
                  consume = function() end}),
  good("gem", {title = function() return "Gem" end, description = function() return "Shiny" end,
               price = function() return 12.9 end, available = function() return true end,
               consume = function() end}),
}
merchant = {{name = "MERCHANT", portrait = "RESOURCES\\TEST\\KEEPER"}}
greeting = {{actor = "MERCHANT", lines = {"Buy"}}}
)";

// Each test opens a vendor from a fresh script, so prices, the sold flag and call counts start
// over. Keys act at once, but a change of screen shows in the next frame, which is why frames
// stand between presses and checks. Effects are told apart by number: 21 for opening and closing,
// 6 for an arrow, 1008 for a sale and 34 for a refusal.
class VendorTest : public ::testing::Test {
protected:
  // ui:shop refuses to open without a player, so one exists before any script is built.
  VendorTest() { h.makePlayer(); }

  // Opens the vendor with the goods (a Lua expression) and draws its first frame.
  void open(const std::string& goods = "goods") {
    env = h.script(GOODS + "function main() ui:shop(merchant, greeting, " + goods + ") end");
    // A plain pointer to the pump's element, not to be used once the vendor has closed; tests then
    // look at peek() instead.
    shop = dynamic_cast<Shop*>(h.pump.peek());
    ASSERT_NE(nullptr, shop);
    h.frame();
  }

  // Opens the vendor and chooses its shop.
  void openShop() {
    open();
    // The menu starts on its shop entry, so Ok alone is enough. The frame after it swaps the menu
    // for the grid and draws the cells.
    press(GuiAction::Ok);
    h.frame();
  }

  void press(GuiAction action) { h.pump.guiActionKeyPressed(action); }

  // Asks the script's count(), which gives 0 for a name not called since forget(). Icons are not
  // counted, because GOODS replaces those two functions after wrapping the others.
  int calls(const std::string& name) {
    // call() is given a plain pointer, so the key is kept here until the call is over.
    const std::unique_ptr<Scripting::LuaMember> key(Scripting::CreateLuaString(name));
    return static_cast<int>(env->call("count", {key.get()}).front()->number());
  }

  // The cells of the last frame in the order of the goods: icons()[1] is the second good.
  std::vector<Draw> icons() const { return h.screen.of(Keys::Gui::SHOP_ITEMS); }

  Tests::TradeHarness h;
  // Declared after h, whose profile it refers to.
  Profile& profile = *h.profile;
  // Also declared after h, so the script is destroyed before the pump, the store and the profile
  // it works with.
  std::unique_ptr<ScriptEnvironment> env;
  Shop* shop = nullptr;
};

TEST_F(VendorTest, TheEntryMenuWrapsAndTheShopShowsFromTheNextFrame) {
  open();
  EXPECT_EQ(1, h.audio.count(21)) << "opening";
  ASSERT_NE(nullptr, dynamic_cast<ShopEntry*>(shop->current()));
  // Draws a frame first, since the recorded arrow otherwise still shows the place before the key
  // press. at(0) throws if no arrow was drawn.
  const auto arrowY = [&] {
    h.frame();
    return h.screen.of(Keys::Gui::SELECT_ARROW).at(0).y;
  };
  EXPECT_NEAR(-0.2f, arrowY(), 1e-3f) << "on the shop entry";
  press(GuiAction::Up);
  EXPECT_NEAR(-2.2f, arrowY(), 1e-3f) << "up from the first entry wraps to leave";
  press(GuiAction::Down);
  EXPECT_NEAR(-0.2f, arrowY(), 1e-3f) << "down from leave wraps to the first";
  EXPECT_EQ(2, h.audio.count(6));

  press(GuiAction::Ok);
  EXPECT_EQ(2, h.audio.count(21)) << "the grid opens";
  EXPECT_NE(nullptr, dynamic_cast<ShopEntry*>(shop->current())) << "until the next frame";
  h.frame();
  // Opening the grid replaces the menu inside the same vendor: current() changes while shop stays
  // the pump's element.
  ASSERT_NE(nullptr, dynamic_cast<ShopSubUI*>(shop->current()));
  const std::vector<Draw> cells = icons();
  ASSERT_EQ(3u, cells.size());
  // Cells are 2 apart from x -9.5 and share a row.
  const float xs[] = {-9.5f, -7.5f, -5.5f};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_NEAR(xs[i], cells[i].x, 1e-3f);
    EXPECT_NEAR(1.5f, cells[i].y, 1e-3f);
    EXPECT_FLOAT_EQ(1.0f, cells[i].z);
  }
  const std::vector<Draw> selector = h.screen.of(Keys::Hud::HUD_SELECTOR);
  ASSERT_EQ(1u, selector.size());
  EXPECT_FLOAT_EQ(1.0f, selector[0].z) << "the frame at the icons' depth, drawn before them: its rim wins";
  // The title stands between tildes, which the font draws like any other character.
  EXPECT_EQ("~HEART~", h.textAt(1.35f, -1.0f, 12.0f)) << "the first good is selected";
}

TEST_F(VendorTest, BuyingChargesTheCarriedGoldAndTellsTheScript) {
  // Exactly the heart's price: having just enough is enough.
  profile.data().gold = 100;
  openShop();
  EXPECT_EQ((std::vector<std::string>{"heart", "bottle", "gem"}),
            (std::vector<std::string>{icons()[0].track, icons()[1].track, icons()[2].track}));

  press(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(1008));
  EXPECT_EQ(0u, profile.gold());
  // Checked without a frame in between, because the sale is complete when the key press returns.
  EXPECT_EQ(1, calls("heart.consume"));
  // A second profile over the same slot knows only what was written to disk, not what the live one
  // holds in memory.
  Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ(0u, saved.gold()) << "the purchase is in the profile file";

  // Sold out now: no price, the sold-out title, and its title is not asked for. The
  // title is chosen before the cells refresh, so the frame after the sale still names it.
  h.frame();
  // Cleared between the two frames, so the counts below cover a single frame in which the heart is
  // already sold.
  env->call("forget", {});
  h.frame();
  EXPECT_EQ("heart_na", icons()[0].track);
  // Prices are read on the row below the icons, within a cell either side of the icon's centre:
  // -9.5 gives -10.5 to -8.5.
  EXPECT_EQ("", h.textAt(0.05f, -10.5f, -8.5f)) << "no price under the heart";
  EXPECT_EQ("~GONE~", h.textAt(1.35f, -1.0f, 12.0f));
  EXPECT_EQ(0, calls("heart.title"));
  EXPECT_EQ(0, calls("heart.description"));
  EXPECT_EQ(1, calls("heart.sold_out")) << "every frame asks each cell";

  // One short of the bottle's 100. The next frame shows it with the greyed icon but still with its
  // price, unlike the sold heart.
  profile.data().gold = 99;
  press(GuiAction::Right);
  h.frame();
  EXPECT_EQ("bottle_na", icons()[1].track);
  EXPECT_EQ("100", h.textAt(0.05f, -8.5f, -6.5f));
  press(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(34)) << "99 gold do not buy a good of 100";
  EXPECT_EQ(99u, profile.gold());
  EXPECT_EQ(0, calls("bottle.consume"));

  press(GuiAction::Right);
  h.frame();
  EXPECT_EQ("12", h.textAt(0.05f, -6.5f, -4.5f)) << "12.9 is shown as 12";
  press(GuiAction::Ok);
  // 99 - 12 = 87. The fraction is cut off, not rounded, and the amount shown and the amount
  // charged agree.
  EXPECT_EQ(87u, profile.gold()) << "and charged as 12";
  EXPECT_EQ(2, h.audio.count(1008));
  EXPECT_EQ(2, h.audio.count(6)) << "one for each arrow pressed";

  press(GuiAction::Cancel);
  EXPECT_EQ(3, h.audio.count(21)) << "opening, the grid and closing";
  h.frame();
  EXPECT_EQ(nullptr, h.pump.peek()) << "cancel closes the whole vendor";
  // The closing sound belongs to the key press; the frame that removes the vendor adds none.
  EXPECT_EQ(3, h.audio.count(21));
}

TEST_F(VendorTest, APriceIsReadOnceAtOkAndChargedAsChecked) {
  // Enough for the 100 shown in the first frame but not for the 150 set afterwards.
  profile.data().gold = 120;
  openShop();
  // Dearer since the last frame: checked as it is at ok, so refused.
  env->call("forget", {});
  // No frame follows, so the grid still shows the old price when Ok is pressed.
  ASSERT_EQ(0, luaL_dostring(env->state(), "heart_price = 150"));
  press(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(34));
  EXPECT_EQ(120u, profile.gold());
  EXPECT_EQ(0, calls("heart.consume"));
  // One reading serves for both the check and the charge, so a price that changes between calls
  // cannot pass as one amount and be charged as another.
  EXPECT_EQ(1, calls("heart.price")) << "read once";

  // A negative number, a string and NaN. Taken at face value, -5 would pass a comparison with the
  // purse and add gold when charged.
  for (const char* price : {"-5", "'ten'", "0/0"}) {
    ASSERT_EQ(0, luaL_dostring(env->state(), (std::string("heart_price = ") + price).c_str()));
    h.frame();
    press(GuiAction::Ok);
    EXPECT_EQ(120u, profile.gold()) << price;
    EXPECT_EQ(0, calls("heart.consume")) << price;
  }
  // The refusal at 150 and one for each of the three bad prices.
  EXPECT_EQ(4, h.audio.count(34));
  EXPECT_EQ(1, h.log.count("Shop item 1: 'price' returned a string, not a number; it cannot be bought"));
  // The price was asked for in the frame and again at Ok, yet the complaint appears once.
  EXPECT_EQ(1, h.log.count("Shop item 1: 'price' returned NaN")) << "told once, not every frame";
}

TEST_F(VendorTest, TwoOksOnTheShopEntryInOneFrameShowOnlyTheSecondGrid) {
  open();
  press(GuiAction::Ok);
  press(GuiAction::Ok);
  // One for opening the vendor and one for each Ok.
  EXPECT_EQ(3, h.audio.count(21));
  h.frame();
  // Three cells and not six: the first grid was replaced before it was ever drawn.
  EXPECT_EQ(3u, icons().size());
  EXPECT_EQ(1u, h.screen.of(Keys::Hud::HUD_SELECTOR).size());
}

TEST_F(VendorTest, LeaveClosesLikeCancelAndNothingReachesTheVendorAfterwards) {
  open();
  // Wraps from the shop entry to leave, so the Ok closes the vendor, and the two presses after it
  // find it already closed.
  press(GuiAction::Up);
  press(GuiAction::Ok);
  press(GuiAction::Cancel);
  press(GuiAction::Down);
  // A third would mean that Cancel had closed the vendor again.
  EXPECT_EQ(2, h.audio.count(21)) << "opening and leaving";
  EXPECT_EQ(1, h.audio.count(6)) << "the press after leaving went nowhere";
  h.frame();
  EXPECT_EQ(nullptr, h.pump.peek());
}

TEST_F(VendorTest, AVendorWithoutGoodsShowsAnEmptyGridAndKeepsItsBank) {
  open("{}");
  press(GuiAction::Ok);
  h.frame();
  ASSERT_NE(nullptr, dynamic_cast<ShopSubUI*>(shop->current()));
  EXPECT_TRUE(icons().empty());
  EXPECT_TRUE(h.screen.of(Keys::Hud::HUD_SELECTOR).empty());
  EXPECT_EQ("", h.textAt(1.35f, -1.0f, 12.0f)) << "no title";
  EXPECT_FALSE(h.screen.of(UI::BORDER).empty()) << "the window";
  // With no cell selected, Ok is neither a sale nor a refusal, so neither sound may play.
  press(GuiAction::Ok);
  press(GuiAction::Left);
  EXPECT_EQ(0, h.audio.count(34) + h.audio.count(1008)) << "ok does nothing";
  EXPECT_EQ(1, h.audio.count(6)) << "the arrows still click";
  press(GuiAction::Cancel);
  // Removes the first vendor, so that open() finds the second one at the front of the pump.
  h.frame();

  profile.data().gold = 300;
  open("{}");
  press(GuiAction::Down);
  press(GuiAction::Ok);
  h.frame();
  ASSERT_NE(nullptr, dynamic_cast<BankSubUI*>(shop->current()));
  // Each press moves 100 gold towards the account, so two of them and Ok leave 300 - 200 = 100 in
  // the purse.
  press(GuiAction::Right);
  press(GuiAction::Right);
  press(GuiAction::Ok);
  EXPECT_EQ(100u, profile.gold());
  EXPECT_EQ(200u, profile.goldInAccount());
  // Counted after Ok and before the frame, so the difference is the closing sound alone.
  const int closing = h.audio.count(21);
  h.frame();
  EXPECT_EQ(closing + 1, h.audio.count(21)) << "the vendor closes the frame after the transfer";
  EXPECT_EQ(nullptr, h.pump.peek());
}

TEST_F(VendorTest, GoodsThatAnswerBadlyGetSafeValuesAndOneErrorEach) {
  // More than the bad good's price of 5, so being unavailable is the only reason left to refuse
  // it.
  profile.data().gold = 50;
  // The bad good has every function a good must have, so ui:shop accepts it and the trouble starts
  // when they are called. "yes" would count as true in Lua but is not a boolean here. The third
  // good's consume is replaced after wrapping, so it keeps its own count under "consumed".
  env = h.script(GOODS + R"(
    local bad = {
      title = function() end,
      description = function() return 7 end,
      price = function() return 5 end,
      sold_out = function() error("no stock book") end,
      available = function() return "yes" end,
      icon = function() return "gem" end,
      icon_na = function() return nil end,
      consume = function() return 1, 2, 3 end,
    }
    local fine = goods[3]
    fine.consume = function() calls.consumed = (calls.consumed or 0) + 1; return "ignored", 5 end
    function main() ui:shop(merchant, greeting, {bad, fine}) end)");
  shop = dynamic_cast<Shop*>(h.pump.peek());
  ASSERT_NE(nullptr, shop);
  press(GuiAction::Ok);
  h.frame();
  // A second frame asks the same functions again, so a single log line for each shows that repeats
  // stay silent.
  h.frame();
  EXPECT_EQ("~~", h.textAt(1.35f, -1.0f, 12.0f)) << "an empty title";
  EXPECT_EQ("gem", icons()[0].track) << "a missing look leaves the sheet's frame as it was";
  EXPECT_EQ("5", h.textAt(0.05f, -10.5f, -8.5f)) << "not sold out";
  press(GuiAction::Ok);
  EXPECT_EQ(1, h.audio.count(34)) << "not available";
  EXPECT_EQ(50u, profile.gold());
  for (const char* line : {"Shop item 1: 'title' returned nothing; showing no text",
                           "Shop item 1: 'description' returned a number, not a string; showing no text",
                           "Shop item 1: 'available' returned a string, not a boolean; it counts as not available",
                           "Shop item 1: 'sold_out' returned nothing; it counts as not sold out",
                           "Shop item 1: 'icon_na' returned nothing; showing no text"})
    EXPECT_EQ(1, h.log.count(line)) << line;
  // Only a lower bound, because the script's own error text may be logged more than once.
  EXPECT_GE(h.log.count("no stock book"), 1);

  press(GuiAction::Right);
  press(GuiAction::Ok);
  // The faulty neighbour does not hinder the good one: 12.9 is charged as 12, and 50 - 12 = 38.
  EXPECT_EQ(38u, profile.gold());
  EXPECT_EQ(1, calls("consumed")) << "what consume returns is ignored";
}

}  // namespace
}  // namespace Velkor::UI
