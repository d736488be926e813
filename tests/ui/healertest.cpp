// The healer over the harness's real player: its greeting and menu, the prices, the
// accepted choices with their "hm-heal-player" payloads, and the refusals.
#include "ui/tradefixture.h"

#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "scripting/scriptfixture.h"
#include "ui/dialogue/healer.h"
#include "resources/screenkeys.h"

#include <algorithm>

namespace Velkor::UI {
namespace {

// Gold for each boost point the player lacks: holding 4 of 10 leaves 6 to buy, for 60 gold.
constexpr int PRICE_PER_POINT = 10;

// Runs a healer against the harness's player, screen, audio and messages. A test sets the health,
// opens the healer, draws a frame so the greeting is typed out, then presses keys and reads what
// was drawn, played and sent.
class HealerTest : public ::testing::Test {
protected:
  HealerTest() {
    profile.data().maxHitpoints = 10;
    h.makePlayer();  // 6 of 10 hit points
  }

  // The player's health: hit points from the harness's 6, then the boost pool.
  void health(int hitPoints, int temporary) {
    // Works by differences from 6, so it is right only for a freshly made player: health(10, 0)
    // heals 4 points, health(6, 4) leaves the hit points alone and adds 4 to the boost.
    Player& player = *h.player;
    if (hitPoints > 6) player.heal(hitPoints - 6);
    if (hitPoints < 6) player.hit(1.0f, 6 - hitPoints);
    player.healTemp(temporary);
  }

  // The lines have fixed roles by position: the greeting, the answer to too little gold, and the
  // answer when there is nothing to heal.
  void open(const std::vector<std::string>& lines = {"Hello", "Too poor", "Nothing to do"}) {
    std::unordered_map<std::string, IO::ActorDetails> actors;
    actors["HEALER"].layers = {Tests::KEEPER};
    // On a reopening, the new healer is built before the assignment destroys the old one.
    healer = std::make_unique<Healer>(&h.context, h.uiPlayer(), actors,
                                      std::vector<IO::DialogPiece>{IO::DialogPiece("HEALER", lines, -1.0)},
                                      PRICE_PER_POINT);
  }

  // Draws a frame long enough for the current line to be typed out.
  void frame(double dt = 2.0) {
    h.screen.clear();
    healer->update(dt);
  }

  // Moves the arrow from the first row to the row and presses ok.
  void choose(int row) {
    // Counts from the first row, so it needs a menu whose arrow hasn't moved yet. Row 0 is the
    // boost, 1 the free heal and 2 leaves.
    for (int i = 0; i < row; ++i) healer->actionKeyPressed(GuiAction::Down);
    healer->actionKeyPressed(GuiAction::Ok);
  }

  // The accepted choices as text, in the order they were sent; a refused choice adds nothing.
  std::vector<std::string> payloads() const {
    std::vector<std::string> found;
    for (const Scripting::LuaMember* data : h.messages.named("hm-heal-player")) found.push_back(Tests::Describe(data));
    return found;
  }

  // The harness comes first because the profile reference binds into it. The healer comes last and
  // so is destroyed before the context it was given.
  Tests::TradeHarness h;
  Profile& profile = *h.profile;
  std::unique_ptr<Healer> healer;
};

TEST_F(HealerTest, TheMenuStandsBesideItsCoinsWithTheBoostPriceOfNow) {
  health(6, 4);
  open();
  EXPECT_EQ(1, h.audio.count(21)) << "opening";
  frame();
  // Text reads back in capitals and without its spaces, so "Too poor" is compared as TOOPOOR.
  EXPECT_EQ("HELLO", h.textAt(2.0f, -5.0f, 6.0f));
  EXPECT_EQ("~HEALER~", h.textAt(3.0f, -5.0f, 6.0f));
  EXPECT_EQ("X60", h.textAt(-2.25f, 4.0f, 8.0f)) << "4 missing boost points at 10";
  EXPECT_EQ("X0", h.textAt(-3.25f, 4.0f, 8.0f));
  EXPECT_EQ("MENDANDMORE", h.textAt(-2.25f, -5.0f, 2.5f)) << "the options start on the menu's second line";
  // Each price begins a cell and a half right of its coin, the coins level with the rows.
  std::vector<Tests::Draw> coins;
  for (const Tests::Draw& d : h.screen.of(Keys::Hud::HUD_ELEMS))
    if (d.track == "coin") coins.push_back(d);
  ASSERT_EQ(2u, coins.size());
  for (size_t row = 0; row < coins.size(); ++row) {
    EXPECT_NEAR(3.0f, coins[row].x, 1e-3f) << row;
    EXPECT_NEAR(-2.0f - static_cast<float>(row), coins[row].y, 1e-3f) << row;
    // Starts right of the expected place, so a row without a price keeps 13 and fails the check
    // for 4.5. The price's glyphs sit a quarter cell below their coin: -2.25 for the coin at -2.
    float price = 13.0f;
    for (const Tests::Draw& d : h.screen.glyphs())
      if (std::abs(d.y - (coins[row].y - 0.25f)) < 1e-3f && d.x > coins[row].x) price = std::min(price, d.x);
    EXPECT_NEAR(4.5f, price, 1e-3f) << "the price beside coin " << row;
  }
  EXPECT_NEAR(-2.0f, h.screen.of(Keys::Gui::SELECT_ARROW).at(0).y, 1e-3f) << "on the first option";
  const std::vector<Tests::Draw> portraits = h.screen.of(Tests::KEEPER);
  ASSERT_EQ(1u, portraits.size());
  EXPECT_NEAR(-8.5f, portraits[0].x, 1e-3f);
  EXPECT_NEAR(3.5f, portraits[0].y, 1e-3f);
  EXPECT_EQ(1u, h.screen.of(Keys::Dialogue::PORTRAIT_PLAYER + "0").size()) << "the player's portrait";

  healer->actionKeyPressed(GuiAction::Up);
  // No time passes, so the new arrow position comes from the key press alone.
  frame(0.0);
  // The arrow blinks: where it stands counts, shown or not.
  const auto arrow = std::find_if(h.screen.draws.begin(), h.screen.draws.end(),
                                  [](const Tests::Draw& d) { return d.resource == Keys::Gui::SELECT_ARROW; });
  ASSERT_NE(h.screen.draws.end(), arrow);
  EXPECT_NEAR(-4.0f, arrow->y, 1e-3f) << "up wraps to leave";
  EXPECT_EQ(1, h.audio.count(6));
}

TEST_F(HealerTest, ChoicesAreHealedForTheirPriceOrRefusedWithALine) {
  // Prices are met exactly: 60 gold buys the boost and leaves 0, 59 is refused and stays. At full
  // health the free heal is still accepted while a bottle can be filled, as with 1 of 2. A full
  // boost pool refuses both options, even for a hurt player with an empty bottle.
  const struct {
    const char* what;
    int hitPoints, temporary, bottles, filled, gold, row;
    std::string payload;  // empty: refused
    std::string line;     // typed after the choice
    unsigned goldAfter;
  } cases[] = {
      {"boost", 6, 4, 1, 1, 60, 0, "{boost=true,points=4}", "HELLO", 0},
      {"boost too poor", 6, 4, 1, 1, 59, 0, "", "TOOPOOR", 59},
      {"free heal", 6, 4, 1, 1, 0, 1, "{boost=false,points=1}", "HELLO", 0},
      {"heal at full health, bottles full", 10, 0, 1, 1, 0, 1, "", "NOTHINGTODO", 0},
      {"heal at full health to fill a bottle", 10, 0, 2, 1, 0, 1, "{boost=false,points=0}", "HELLO", 0},
      {"boost with a full boost pool", 6, 10, 1, 1, 500, 0, "", "NOTHINGTODO", 500},
      {"heal with a full boost pool", 6, 10, 2, 1, 500, 1, "", "NOTHINGTODO", 500},
  };
  for (const auto& c : cases) {
    // A new player for each case, because health() counts from the 6 hit points a new one has.
    h.makePlayer();
    health(c.hitPoints, c.temporary);
    profile.data().gold = static_cast<uint32_t>(c.gold);
    profile.setNumber(MAX_BOTTLES, c.bottles, false);
    profile.setNumber(FILLED_BOTTLES, c.filled, false);
    // Messages pile up in the harness; without clearing, payloads() would return those of earlier
    // cases too.
    h.messages.names.clear();
    h.messages.data.clear();
    h.audio.clear();
    open();
    frame();
    choose(c.row);
    frame();
    EXPECT_EQ(c.payload.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.payload}, payloads())
        << c.what;
    // An accepted choice types no new line, so the greeting is still the one on screen.
    EXPECT_EQ(c.line, h.textAt(2.0f, -5.0f, 6.0f)) << c.what;
    EXPECT_EQ(c.goldAfter, profile.gold()) << c.what;
    // A refusal keeps the healer open for another choice; acceptance disposes of it.
    EXPECT_EQ(c.payload.empty(), !healer->isDisposed()) << c.what;
    EXPECT_EQ(c.payload.empty() ? 1 : 0, h.audio.count(34)) << c.what;
    EXPECT_EQ(c.payload.empty() ? 1 : 2, h.audio.count(21)) << c.what << ": opening, and closing once accepted";
  }
}

TEST_F(HealerTest, TheBoostIsChargedFromTheHealthAtOkAndOnlyOnce) {
  health(6, 4);
  profile.data().gold = 100;
  open();
  frame();
  // The menu was drawn with 4 boost points and a price of 60. With 6 of 10 the price at the key
  // press is 40, which leaves 60 of the 100 gold.
  h.player->healTemp(2);  // the boost now misses 4 points: 40 gold
  choose(0);
  // Charging twice would leave 20 gold instead of 60.
  healer->actionKeyPressed(GuiAction::Ok);  // a second press in the same frame
  EXPECT_EQ(60u, profile.gold());
  EXPECT_EQ((std::vector<std::string>{"{boost=true,points=4}"}), payloads());
}

TEST_F(HealerTest, LeaveAndCancelCloseWithoutHealing) {
  for (int leave : {1, 0}) {
    h.audio.clear();
    open();
    frame();
    if (leave)
      choose(2);
    else
      healer->actionKeyPressed(GuiAction::Cancel);
    EXPECT_TRUE(healer->isDisposed());
    frame();
    // The sounds were cleared before opening, so two means one for opening and one for closing.
    EXPECT_EQ(2, h.audio.count(21));
    frame();
    EXPECT_EQ(2, h.audio.count(21)) << "the closing sound plays once";
  }
  // The messages aren't cleared between the rounds, so this covers both ways of closing.
  EXPECT_TRUE(payloads().empty());
}

TEST_F(HealerTest, AOneLineScriptAnswersARefusalWithThatLine) {
  health(10, 0);
  open({"Only this"});
  frame();
  choose(1);
  // Counted after the choice but before the next frame, so the increase belongs to the answer and
  // not to the greeting.
  const int voices = h.audio.count(19);
  // Short enough to catch the line as it starts typing; the full frame after it finishes the text.
  frame(0.1);
  EXPECT_EQ(voices + 1, h.audio.count(19)) << "the line types again with its voice";
  frame();
  EXPECT_EQ("ONLYTHIS", h.textAt(2.0f, -5.0f, 6.0f));
  EXPECT_EQ(1, h.audio.count(34));
}

}  // namespace
}  // namespace Velkor::UI
