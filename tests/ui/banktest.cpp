// The bank: the transfer amount's steps, limits and snaps, the transfer with its
// achievements, and the slider's drawing.
#include "ui/tradefixture.h"

#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "ui/dialogue/banksliderlogic.h"
#include "ui/dialogue/banksubui.h"
#include "resources/screenkeys.h"

#include <cmath>

namespace Velkor::UI {
namespace {

// Keys: R right, L left, r r1, l l1, o ok.
GuiAction Action(char key) {
  // Any other letter counts as Ok, not only 'o', so a mistyped key in a case would press Ok.
  switch (key) {
  case 'R': return GuiAction::Right;
  case 'L': return GuiAction::Left;
  case 'r': return GuiAction::R1;
  case 'l': return GuiAction::L1;
  default: return GuiAction::Ok;
  }
}

class BankTest : public ::testing::Test {
protected:
  // Sets all three sums directly, so a case does not depend on what an earlier one transferred.
  void account(unsigned carried, unsigned balance, unsigned capacity) {
    profile.data().gold = carried;
    profile.data().goldInAccount = balance;
    profile.data().accountSize = capacity;
  }

  Tests::TradeHarness h;
  Profile& profile = *h.profile;
};

TEST_F(BankTest, TheAmountStepsWithinWhatPurseAndAccountAllow) {
  // A positive amount goes into the account, a negative one comes out. Right and left step by 100,
  // r1 and l1 by 500, held at the limits: with 250 carried, Right gives 100, 200, 250 and is then
  // refused. From 250, Left snaps to 200, not 150. With 5000 carried and an empty account for
  // 1000, the amount ends at 1000.
  const struct {
    const char* what;
    unsigned carried, balance, capacity;
    std::string keys;
    std::vector<int> amounts;  // after each key
    std::string refused;       // '!' where sound 34 plays
    unsigned carriedAfter, balanceAfter;
    std::vector<std::string> achievements;
  } cases[] = {
      {"deposit up to the purse", 250, 0, 500, "RRRRLo", {100, 200, 250, 250, 200, 200}, "...!..", 50, 200, {}},
      {"nothing to withdraw", 0, 0, 500, "L", {0}, "!", 0, 0, {}},
      {"deposit up to the capacity", 5000, 0, 1000, "rrr", {500, 1000, 1000}, "..!", 5000, 0, {}},
      {"a big step past zero stops at the balance", 100, 300, 500, "Rlo", {100, -300, -300}, "...", 400, 0, {}},
      {"withdraw down to the balance and back", 0, 250, 500, "LLLR", {-100, -200, -250, -200}, "....", 0, 250, {}},
      {"ok at nothing", 100, 0, 500, "o", {0}, "!", 100, 0, {}},
      {"milestones", 300, 29800, 60000, "RRo", {100, 200, 200}, "...", 100, 30000, {"gold_bank_1", "gold_bank_2"}},
      {"a transfer is done once", 250, 0, 500, "Rooo", {100, 100, 100, 100}, "....", 150, 100, {}},
  };
  for (const auto& c : cases) {
    // Profile and harness are shared by the cases, so sums, sounds and achievements start afresh,
    // and each case gets a slider logic of its own.
    account(c.carried, c.balance, c.capacity);
    h.audio.clear();
    h.achievements.clear();
    BankSliderLogic logic(&profile, &h.audio);
    std::vector<int> amounts;
    std::string refused;
    for (char key : c.keys) {
      // Comparing the count around one key press tells which key was refused; a total at the end
      // would only tell how many were.
      const int before = h.audio.count(34);
      logic.actionKeyPressed(Action(key));
      amounts.push_back(logic.balance());
      refused += h.audio.count(34) > before ? '!' : '.';
    }
    EXPECT_EQ(c.amounts, amounts) << c.what;
    EXPECT_EQ(c.refused, refused) << c.what;
    EXPECT_EQ(c.carriedAfter, profile.gold()) << c.what;
    EXPECT_EQ(c.balanceAfter, profile.goldInAccount()) << c.what;
    // In the milestones case 29800 + 200 brings the account to exactly 30000, which is enough for
    // both achievements.
    EXPECT_EQ(c.achievements, h.achievements) << c.what;
    // The purse changes just when a transfer took place. After "Rooo" it went from 250 to 150
    // once, so sound 1008 must have played once although Ok was pressed three times.
    const bool transferred = c.carriedAfter != c.carried;
    EXPECT_EQ(transferred, logic.done()) << c.what;
    EXPECT_EQ(transferred ? 1 : 0, h.audio.count(1008)) << c.what;
  }
}

TEST_F(BankTest, TheSliderShowsTheAccountAfterTheTransferAndTheWaysStillOpen) {
  h.makePlayer();
  // The sums must stand before the bank opens, as the first frame is checked against them.
  account(100, 300, 500);
  BankSubUI bank(&h.context, h.uiPlayer());
  EXPECT_EQ(1, h.audio.count(21));
  EXPECT_TRUE(h.log.contains("[info] Created bank sub UI"));
  const auto frame = [&] {
    h.screen.clear();
    bank.update(1.0 / 60.0);
  };
  // Gives the arrows beside the amount as "<", ">" or both. The position is compared too, so the
  // same tracks drawn elsewhere do not count.
  const auto arrows = [&] {
    std::string shown;
    for (const Tests::Draw& d : h.screen.of(Keys::Glyph::OVERLAY_XBOX)) {
      if (d.track == "left" && std::abs(d.x + 4.0f) < 1e-3f) shown += "<";
      if (d.track == "right" && std::abs(d.x - 4.5f) < 1e-3f) shown += ">";
    }
    return shown;
  };

  frame();
  EXPECT_EQ("300/500", h.textAt(1.75f, -6.0f, 6.0f));
  EXPECT_EQ("0", h.textAt(0.25f, -3.0f, 3.0f));
  EXPECT_EQ("", h.textAt(-1.25f, -6.0f, 6.0f)) << "no caption without an amount";
  EXPECT_EQ("SHUT", h.textAt(-7.0f, -13.0f, 13.0f)) << "no hint to transfer";
  EXPECT_EQ("<>", arrows());
  const std::vector<Tests::Draw> coin = h.screen.of(Keys::Hud::GOLD);
  // Stops the test here if the coin is missing, as the next lines read the first entry.
  ASSERT_EQ(1u, coin.size());
  EXPECT_NEAR(-9 * 0.25f - 1.0f, coin[0].x, 1e-3f) << "left of the 9 characters of the sums";
  EXPECT_NEAR(2.0f, coin[0].y, 1e-3f);

  bank.actionKeyPressed(GuiAction::Right);
  // 100 - 500 is -400, held to the balance of 300. The slider shows 300 without a sign; the
  // caption FETCH and the hint TAKE tell the direction.
  bank.actionKeyPressed(GuiAction::L1);
  frame();
  EXPECT_EQ("0/500", h.textAt(1.75f, -6.0f, 6.0f));
  EXPECT_EQ("300", h.textAt(0.25f, -3.0f, 3.0f));
  EXPECT_EQ("FETCH", h.textAt(-1.25f, -6.0f, 6.0f));
  EXPECT_EQ("TAKESHUT", h.textAt(-7.0f, -13.0f, 13.0f));
  EXPECT_EQ(">", arrows()) << "the whole balance is chosen";
  // The coin follows the length of the sums: "0/500" is two characters shorter than "300/500", so
  // it moves from -3.25 to -2.75.
  EXPECT_NEAR(-7 * 0.25f - 1.0f, h.screen.of(Keys::Hud::GOLD).at(0).x, 1e-3f);

  bank.actionKeyPressed(GuiAction::R1);  // -300 + 500, held to the 100 carried
  frame();
  EXPECT_EQ("100", h.textAt(0.25f, -3.0f, 3.0f));
  EXPECT_EQ("STORE", h.textAt(-1.25f, -6.0f, 6.0f));
  EXPECT_EQ("PUTSHUT", h.textAt(-7.0f, -13.0f, 13.0f));
  EXPECT_EQ("<", arrows()) << "all the carried gold is chosen";

  // Ok moves the 100 chosen: the purse goes from 100 to 0 and the account from 300 to 400, and the
  // bank is disposed of.
  bank.actionKeyPressed(GuiAction::Ok);
  EXPECT_TRUE(bank.isDisposed());
  // Draws once more after the disposal: the amount must still read 100 although the purse is now
  // empty.
  frame();
  EXPECT_EQ("100", h.textAt(0.25f, -3.0f, 3.0f)) << "the texts keep their last contents";
  EXPECT_EQ(0u, profile.gold());
  EXPECT_EQ(400u, profile.goldInAccount());
}

}  // namespace
}  // namespace Velkor::UI
