// The item banner, the dialogue with its portraits, and the sign, letter and
// note, on the shared harness's real player and profile, through a real message
// pump.
#include "ui/screenfixture.h"

#include "core/logger.h"
#include "sound/sounds.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "support/logcapture.h"
#include "ui/dialogue/dialog.h"
#include "ui/dialogue/letter.h"
#include "ui/dialogue/portrait.h"
#include "ui/dialogue/sign.h"
#include "ui/dialogue/smallletter.h"
#include "ui/hud/hudguielement.h"
#include "ui/hud/itembanner.h"
#include "ui/messagepump.h"
#include "resources/screenkeys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

using Tests::Draw;

// Tolerance for positions, which are in cells.
constexpr float EPS = 1e-3f;

// count words separated by blanks.
std::string Words(int count, const std::string& word) {
  // The first word is placed before the loop, so a count of 0 gives one word too. The length is
  // count words plus count - 1 blanks: Words(5, "AAAA") has 20 + 4 = 24 characters.
  std::string text = word;
  for (int i = 1; i < count; ++i) text += " " + word;
  return text;
}

class ReadingScreenTest : public ::testing::Test {
protected:
  // Returns the glyphs of one text row in the order they were drawn, so front() and back() are its
  // first and last characters when the row is drawn left to right.
  std::vector<Draw> glyphsAt(float y) const {
    std::vector<Draw> found;
    for (const Draw& d : screen.glyphs())
      if (std::abs(d.y - y) < EPS) found.push_back(d);
    return found;
  }

  // The border tiles' extent: left and top cell, width and height in cells.
  struct Frame {
    float left, top;
    int width, height;
  };
  // Tile positions are one cell apart, so the span needs one more to give a size: tiles from -9 to
  // 9 are 19 cells. Without any border tile the start values remain and give a width of -199,
  // which fails a size check.
  Frame frame() const {
    float left = 100, right = -100, top = -100, bottom = 100;
    for (const Draw& d : screen.of(BORDER)) {
      left = std::min(left, d.x);
      right = std::max(right, d.x);
      top = std::max(top, d.y);
      bottom = std::min(bottom, d.y);
    }
    return {left, top, static_cast<int>(std::lround(right - left)) + 1,
            static_cast<int>(std::lround(top - bottom)) + 1};
  }

  std::unordered_map<std::string, IO::ActorDetails> actors(const std::vector<std::string>& names) const {
    std::unordered_map<std::string, IO::ActorDetails> table;
    // Gives each speaker one portrait layer and leaves colour and voice at their defaults, which
    // the dialogue tests rely on.
    for (const std::string& name : names) table[name].layers = {Tests::KEEPER};
    return table;
  }

  // The harness has to be declared first: the members below are initialised from it in this order
  // and refer to its parts.
  Tests::ScreenHarness harness;
  GameContext* context = &harness.context;
  Tests::RecordingTarget& screen = harness.screen;
  Tests::RecordingAudio& audio = harness.audio;
  Profile* profile = harness.profile.get();
};

TEST_F(ReadingScreenTest, TheBannersFrameGrowsWithItsTitleAndDescription) {
  const std::string wide(40, 'A');
  std::string accented;
  // The same number of characters as wide in twice the bytes. The expected frame is equal, so the
  // width follows code points: counting 80 bytes would make it far wider.
  for (int i = 0; i < 40; ++i) accented += "\xc3\x85";  // 40 code points in 80 bytes
  const struct {
    std::string title, description;
    float left;
    int width, height;
  } cases[] = {{std::string(10, 'A'), "A", -9.0f, 19, 8},
               {wide, "A", -10.5f, 22, 8},
               {std::string(39, 'A'), "A", -10.0f, 21, 8},
               {accented, "A", -10.5f, 22, 8},
               // Four rows at double spacing: 3.5 + 7 cells.
               {"A", Words(25, "BBB"), -9.0f, 19, 10}};
  for (const auto& c : cases) {
    screen.clear();
    ItemBanner banner(context, c.title, c.description, Tests::GEM, "", profile);
    // An update of zero seconds draws the current state without moving time on; the tests here use
    // it to look at a screen.
    banner.update(0.0);
    const Frame f = frame();
    EXPECT_NEAR(c.left, f.left, EPS) << c.title;
    EXPECT_NEAR(3.5f, f.top, EPS);
    EXPECT_EQ(c.width, f.width) << c.title;
    EXPECT_EQ(c.height, f.height) << c.description.size();
  }
}

TEST_F(ReadingScreenTest, TheBannerTakesInputOnlyAfterASecondAndShowsItsPicturesTrack) {
  ItemBanner banner(context, "ABC", "A", Tests::CHEST, "", profile);
  banner.update(0.5);
  EXPECT_TRUE(glyphsAt(-7.0f).empty()) << "no hints yet";
  // Half a second has passed, so this press is dropped. It is not kept for later either: the
  // banner is still open after the updates that follow.
  banner.actionKeyPressed(GuiAction::Ok);
  EXPECT_FALSE(banner.isDisposed());
  // Brings the total to 1.2 s, past the second. The screen is then cleared and drawn again so that
  // the draws belong to one frame.
  banner.update(0.7);
  screen.clear();
  banner.update(0.0);
  EXPECT_FALSE(glyphsAt(-7.0f).empty());
  const Draw icon = screen.of(Tests::CHEST).at(0);
  EXPECT_EQ("static", icon.track);
  // A two-cell picture centred, then raised 1.3 cells.
  EXPECT_NEAR(-0.5f, icon.x, EPS);
  EXPECT_NEAR(1.8f, icon.y, EPS);
  EXPECT_FLOAT_EQ(1.1f, icon.z);
  // Once input is taken, a direction still does nothing, while Cancel closes the banner.
  banner.actionKeyPressed(GuiAction::Left);
  EXPECT_FALSE(banner.isDisposed());
  banner.actionKeyPressed(GuiAction::Cancel);
  EXPECT_TRUE(banner.isDisposed());
  EXPECT_TRUE(audio.effects.empty()) << "the banner plays nothing";

  const struct {
    std::string resource, track, shown;
  } tracks[] = {{Tests::GEM, "", "default"}, {Tests::CHEST, "open", "open"}, {Tests::CHEST, "", "static"}};
  for (const auto& t : tracks) {
    screen.clear();
    ItemBanner other(context, "ABC", "A", t.resource, t.track, profile);
    other.update(0.0);
    EXPECT_EQ(t.shown, screen.of(t.resource).at(0).track) << t.resource << " " << t.track;
  }
  // An unknown picture is refused while the banner is being built, before anything is drawn.
  EXPECT_THROW(ItemBanner(context, "ABC", "A", "RESOURCES\\NOWHERE", "", profile), std::out_of_range);
}

TEST_F(ReadingScreenTest, TheBannersDescriptionReadsTheProfileWhenDrawn) {
  profile->setNumber(FILLED_BOTTLES, 7, false);
  ItemBanner banner(context, "ABC", "{%i: bottle-count-filled}", Tests::GEM, "", profile);
  banner.update(0.0);
  ASSERT_EQ(1u, glyphsAt(-0.45f).size());
  // Glyph tracks are named after the character code in hex: 0x37 is the digit 7 and 0x33 the digit
  // 3.
  EXPECT_EQ("_0x37", glyphsAt(-0.45f)[0].track);
  // The same banner is drawn again after the change, so the number must be looked up at each
  // drawing and not when the banner is built.
  profile->setNumber(FILLED_BOTTLES, 3, false);
  screen.clear();
  banner.update(0.0);
  EXPECT_EQ("_0x33", glyphsAt(-0.45f).at(0).track);

  screen.clear();
  ItemBanner none(context, "ABC", "{%i: bottle-count-filled}", Tests::GEM, "", nullptr);
  none.update(0.0);
  EXPECT_TRUE(glyphsAt(-0.45f).empty()) << "no profile, no number";
}

// The dialogue's line is drawn on the row at y 0.75.
class DialogTest : public ReadingScreenTest {
protected:
  int lineGlyphs() const { return static_cast<int>(glyphsAt(0.75f).size()); }
  // The default is the voice of a speaker whose details set none, as actors() leaves them.
  int voices(int sound = 19) const { return audio.count(sound); }
};

TEST_F(DialogTest, ALineTypesOutAtItsSpeedWithOneVoiceSoundPerFrameOfGrowth) {
  const struct {
    double stagger;
    double perCharacter;
  } speeds[] = {{-1.0, 0.05}, {0.1, 0.1}, {0.0, 0.05}, {-3.0, 0.05}};
  for (const auto& s : speeds) {
    audio.clear();
    Dialog dialog(context, actors({"ANNA"}), {IO::DialogPiece("ANNA", {"ABCDE"}, s.stagger)});
    EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE)) << "opening sound at once";
    screen.clear();
    dialog.update(0.0);
    EXPECT_EQ(0, lineGlyphs()) << "nothing revealed yet";
    EXPECT_TRUE(screen.of(Keys::Dialogue::CURSOR).empty());
    for (int n = 1; n <= 5; ++n) {
      screen.clear();
      // Slightly more than one character's time, so that rounding cannot leave a character just
      // short of its turn. Over five steps the excess is 0.0005 of a character, too little to
      // reveal one early.
      dialog.update(s.perCharacter * 1.0001);
      EXPECT_EQ(n, lineGlyphs()) << s.stagger;
      // The recorded sounds are not cleared inside the loop, so the count grows by one with each
      // frame.
      EXPECT_EQ(n, voices()) << s.stagger;
    }
    EXPECT_EQ(1u, screen.of(Keys::Dialogue::CURSOR).size()) << "complete: the cursor shows";
    const Draw cursor = screen.of(Keys::Dialogue::CURSOR)[0];
    EXPECT_NEAR(9.5f, cursor.x, EPS);
    EXPECT_NEAR(-3.0f, cursor.y, EPS);
    // A frame revealing several characters sounds once.
    audio.clear();
    Dialog fast(context, actors({"ANNA"}), {IO::DialogPiece("ANNA", {"ABCDE"}, s.stagger)});
    // Three and a half characters' time in a single update reveals three characters but must sound
    // once.
    fast.update(s.perCharacter * 3.5);
    EXPECT_EQ(1, voices());
  }
}

TEST_F(DialogTest, MarkupAndWideCharactersTypeByTheirBytes) {
  // "{gui: ok}" is nine bytes and one glyph; the line is complete after 10
  // characters' time.
  Dialog dialog(context, actors({"ANNA"}), {IO::DialogPiece("ANNA", {"A{gui: ok}"}, -1.0)});
  // 9.5 characters' time is short of the ten bytes of the line. The next 0.05 s brings it to 10.5
  // and the cursor appears.
  dialog.update(0.05 * 9.5);
  EXPECT_TRUE(screen.of(Keys::Dialogue::CURSOR).empty());
  screen.clear();
  dialog.update(0.05);
  EXPECT_EQ(1u, screen.of(Keys::Dialogue::CURSOR).size());
}

TEST_F(DialogTest, OkCompletesThenAdvancesAndTheLastOkClosesWithItsSound) {
  auto table = actors({"ANNA", "BO"});
  // Two layers, an own colour and an own voice, so that anything carried over from ANNA's piece
  // would show.
  table["BO"].layers = {Tests::LANTERN, Tests::KEEPER};
  table["BO"].r = 0.5f;
  table["BO"].g = 0.0f;
  table["BO"].b = 1.0f;
  table["BO"].sound = 77;
  Dialog dialog(context, table, {IO::DialogPiece("ANNA", {"ABCDE", "AB"}, -1.0), IO::DialogPiece("BO", {"ABC"}, -1.0)});
  dialog.update(0.05);
  dialog.actionKeyPressed(GuiAction::Ok);
  // Cleared after the key and before the update: the voice for the completed line is played by the
  // update, not by the key press.
  audio.clear();
  screen.clear();
  dialog.update(0.0);
  EXPECT_EQ(5, lineGlyphs()) << "ok shows the whole line";
  EXPECT_EQ(1, voices()) << "and sounds once for it";
  const Draw anna = glyphsAt(0.75f)[0];
  EXPECT_EQ(glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), anna.color) << "no colour given: white";
  EXPECT_EQ(1u, screen.of(Tests::KEEPER).size());

  // Ok acts at once on the state of the line, without a frame between presses: advance to "AB",
  // complete it, then go on to the piece of BO.
  dialog.actionKeyPressed(GuiAction::Ok);  // second line
  dialog.actionKeyPressed(GuiAction::Ok);  // ...completed
  dialog.actionKeyPressed(GuiAction::Ok);  // next piece
  screen.clear();
  audio.clear();
  dialog.update(0.05);
  EXPECT_EQ(1, audio.count(77)) << "the speaker's own voice";
  EXPECT_EQ(0, voices());
  // The speaker's portrait, name and colour come with the piece.
  ASSERT_EQ(1u, screen.of(Tests::LANTERN).size());
  const Draw lantern = screen.of(Tests::LANTERN)[0];
  const Draw keeper = screen.of(Tests::KEEPER).at(0);
  EXPECT_NEAR(-8.5f, lantern.x, EPS);
  EXPECT_NEAR(2.0f, lantern.y, EPS);
  EXPECT_FLOAT_EQ(1.0f, lantern.z);
  // Layers are stacked by a z step of 0.01 at the same position, so the second one lies at 1.01.
  EXPECT_FLOAT_EQ(1.01f, keeper.z);
  const std::vector<Draw> name = glyphsAt(1.75f);
  // The two blanks are drawn as glyphs as well, which makes six.
  ASSERT_EQ(6u, name.size()) << "~ BO ~";
  EXPECT_NEAR(-4.75f, name[0].x, EPS);
  // A colour part is turned into a whole number of 255 by cutting: 0.5 * 255 = 127.5 becomes 127.
  EXPECT_NEAR(127.0f / 255.0f, name[0].color.r, 1e-4);
  EXPECT_EQ(0.0f, name[0].color.g);
  EXPECT_EQ(1.0f, name[0].color.b);

  dialog.actionKeyPressed(GuiAction::Ok);  // completes
  EXPECT_FALSE(dialog.isDisposed());
  // The last Ok only asks for the end. The following update disposes the dialogue and plays the
  // closing sound, which is why the sounds are cleared in between.
  dialog.actionKeyPressed(GuiAction::Ok);  // ends
  audio.clear();
  dialog.update(0.0);
  EXPECT_TRUE(dialog.isDisposed());
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
}

TEST_F(DialogTest, CancelClosesOnTheNextFrameWithoutTheRemainingLines) {
  Dialog dialog(context, actors({"ANNA"}), {IO::DialogPiece("ANNA", {"ABCDE", "ABC", "AB"}, -1.0)});
  dialog.update(0.1);
  // Cancel works while the line is still typing and skips the two lines left. As with the last Ok,
  // the closing itself waits for the update.
  dialog.actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(dialog.isDisposed());
  audio.clear();
  dialog.update(0.0);
  EXPECT_TRUE(dialog.isDisposed());
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
  // A key that arrives after the closing must not start it again, so the count stays at one.
  dialog.actionKeyPressed(GuiAction::Left);
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE)) << "closed once";
}

TEST_F(ReadingScreenTest, PortraitsStackTheirLayersAndTheMovedFromOneDrawsNothing) {
  // The same resource may appear twice; each entry is a layer of its own and the draws follow the
  // order of the list.
  Portrait three(context, {Tests::KEEPER, Tests::LANTERN, Tests::KEEPER}, -8.5f, 3.5f, 0.99999f);
  three.render();
  ASSERT_EQ(3u, screen.draws.size());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(-8.5f, screen.draws[i].x, EPS);
    EXPECT_NEAR(3.5f, screen.draws[i].y, EPS);
    EXPECT_FLOAT_EQ(0.99999f + 0.01f * static_cast<float>(i), screen.draws[i].z);
  }
  EXPECT_EQ(Tests::LANTERN, screen.draws[1].resource);
  EXPECT_EQ(4.0f, screen.draws[0].width) << "natural size: 64 texels are 4 cells";
  // Taken from the record before the screen is cleared below, since clearing removes the draw that
  // holds the pointer.
  const Surface* lantern = screen.draws[1].surface;
  for (int i = 0; i < 10; ++i) three.render();
  // Rendering must not move the animation on, so its time is still zero after ten more renders.
  EXPECT_EQ(0.0, lantern->animation->totalTime()) << "layers stand still";

  // The layers go over to the new portrait. The old one is left empty and may still be rendered,
  // which draws nothing.
  Portrait moved(std::move(three));
  screen.clear();
  three.render();  // NOLINT: a moved-from portrait is valid and empty
  EXPECT_TRUE(screen.draws.empty());
  moved.render();
  EXPECT_EQ(3u, screen.draws.size());

  // The second layer is the unknown one, so each layer is looked up while the portrait is built,
  // not just the first.
  EXPECT_THROW(Portrait(context, {Tests::KEEPER, "RESOURCES\\NOWHERE"}, 0, 0, 1), std::out_of_range);
  screen.clear();
  Portrait(context, {}, 0, 0, 1).render();
  EXPECT_TRUE(screen.draws.empty());
}

TEST_F(ReadingScreenTest, ThePlayersPortraitFollowsSwordAndArmourAndMendsImpossibleLevels) {
  profile->data().sword = 2;
  profile->data().armor = 1;
  PlayerPortrait portrait(context, profile, -8.5f, -1.5f, 0.99999f);
  portrait.render();
  // The tail follows the sword and is drawn first, behind the figure, which follows the armour.
  ASSERT_EQ(2u, screen.draws.size());
  EXPECT_EQ(Keys::Dialogue::PORTRAIT_TAIL + "2", screen.draws[0].resource);
  EXPECT_EQ(Keys::Dialogue::PORTRAIT_PLAYER + "1", screen.draws[1].resource);

  const struct {
    int sword, armor;
    std::string tail, figure;
    // Levels are brought into 0 to 2 for the sword and 0 to 3 for the armour: 7 and -1 become 2
    // and 0. A warning is logged just when a level had to be changed.
    bool warned;
  } cases[] = {{0, 3, "0", "3", false}, {7, -1, "2", "0", true}, {-4, 9, "0", "3", true}};
  for (const auto& c : cases) {
    // A new capture for each case, so a warning from one is not counted in the next.
    Tests::LogCapture log;
    const std::vector<std::string> layers = PlayerPortrait::Layers(c.sword, c.armor);
    EXPECT_EQ(Keys::Dialogue::PORTRAIT_TAIL + c.tail, layers[0]);
    EXPECT_EQ(Keys::Dialogue::PORTRAIT_PLAYER + c.figure, layers[1]);
    EXPECT_EQ(c.warned, log.count("[warn]") > 0) << c.sword << " " << c.armor;
  }
  // The level is corrected for the picture alone; building a portrait must not write the corrected
  // value back to the profile.
  profile->data().sword = 7;
  PlayerPortrait mended(context, profile, 0, 0, 1);
  EXPECT_EQ(7, profile->sword()) << "the save is left as it is";
}

TEST_F(ReadingScreenTest, SignsLettersAndNotesLayOutTheirTextsAndCloseOnlyOnOk) {
  const glm::vec4 gold(248 / 255.0f, 216 / 255.0f, 120 / 255.0f, 1.0f);
  const glm::vec4 ink(70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1.0f);

  // At half a cell per character the 24 characters need 12 cells. Four words take 9.5 cells, so
  // the fifth goes to the second row.
  Sign sign(context, Words(5, "AAAA"));  // 12 cells: two rows of at most 11
  sign.update(0.0);
  const Draw board = screen.of(Keys::Dialogue::WOODEN_SIGN).at(0);
  EXPECT_NEAR(-6.0f, board.x, EPS);
  EXPECT_NEAR(3.5f, board.y, EPS);
  std::vector<Draw> text, shadow;
  for (const Draw& d : screen.glyphs()) {
    // Text and shadow are told apart by colour and keep their drawing order, so equal indices
    // belong to the same character.
    if (d.color == gold) text.push_back(d);
    if (d.color == glm::vec4(0, 0, 0, 1)) shadow.push_back(d);
  }
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.size(), shadow.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The shadow lies 0.06 to the right and 0.06 lower, as y grows upwards.
    EXPECT_NEAR(text[i].x + 0.06f, shadow[i].x, EPS);
    EXPECT_NEAR(text[i].y - 0.06f, shadow[i].y, EPS);
  }
  EXPECT_NEAR(1.6f, text.front().y, EPS);
  // A row is half a cell high, so a spacing of 2.1 moves the second row down by 1.05.
  EXPECT_NEAR(1.6f - 1.05f, text.back().y, EPS) << "line spacing 2.1";
  EXPECT_FALSE(glyphsAt(-7.0f).empty()) << "help line";
  // Unlike the banner and the dialogue, which Cancel closes, the sign stays open until Ok.
  sign.actionKeyPressed(GuiAction::Cancel);
  EXPECT_FALSE(sign.isDisposed());
  sign.actionKeyPressed(GuiAction::Ok);
  EXPECT_TRUE(sign.isDisposed());

  // The footer's rows end at the same place whatever their length; the header
  // is centred.
  float footerEnd[2], headerMiddle[2];
  const std::string lengths[] = {"AB", "ABCDEFGH"};
  for (int i = 0; i < 2; ++i) {
    screen.clear();
    Letter letter(context, lengths[i], "C", lengths[i]);
    letter.update(0.0);
    EXPECT_NEAR(-9.5f, screen.of(Keys::Dialogue::LETTER_POPUP).at(0).x, EPS);
    const std::vector<Draw> header = glyphsAt(4.25f);
    const std::vector<Draw> footer = glyphsAt(-4.75f);
    // Checked with ASSERT because the lines below read the first and last footer glyph, which an
    // empty row would not have.
    ASSERT_EQ(lengths[i].size(), footer.size());
    EXPECT_EQ(ink, footer[0].color);
    EXPECT_EQ(ink, glyphsAt(2.75f).at(0).color);
    footerEnd[i] = footer.back().x;
    // The sum of the first and last x is twice the middle of the row, so equal sums mean the same
    // centre for both lengths.
    headerMiddle[i] = header.front().x + header.back().x;
    letter.actionKeyPressed(GuiAction::Cancel);
    EXPECT_FALSE(letter.isDisposed());
  }
  EXPECT_NEAR(footerEnd[0], footerEnd[1], EPS);
  EXPECT_NEAR(headerMiddle[0], headerMiddle[1], EPS);

  // A note of one row and one of three rows are centred on the same height.
  float middle[2];
  const std::string notes[] = {"AB", Words(10, "AAAA")};
  for (int i = 0; i < 2; ++i) {
    screen.clear();
    SmallLetter note(context, notes[i]);
    note.update(0.0);
    EXPECT_NEAR(-6.0f, screen.of(Keys::Dialogue::LETTER_POPUP_SMALL).at(0).x, EPS);
    float top = -100, bottom = 100;
    for (const Draw& d : screen.glyphs())
      if (d.color == ink) {
        // Ink-coloured glyphs alone are measured, so text in another colour cannot shift the
        // result.
        top = std::max(top, d.y);
        bottom = std::min(bottom, d.y);
      }
    // Again twice the middle: with one row, top and bottom are equal; with three they lie evenly
    // around the same height.
    middle[i] = top + bottom;
  }
  EXPECT_NEAR(middle[0], middle[1], EPS);
}

TEST_F(ReadingScreenTest, ThePumpShowsOnlyItsFrontWhileTheHudDrawsOnTop) {
  // Set before the player is made, so that the HUD has its six hearts to draw, two hitpoints each.
  profile->data().maxHitpoints = 12;
  harness.makePlayer();
  MessagePump pump(context);
  HudGuiElement hud(context, harness.uiPlayer());
  pump.addHudElement(&hud);
  // All three are queued before the first update. The banner is in front, and the other two must
  // stay undrawn until their turn.
  pump.banner("ABC", "A", Tests::CHEST, "", profile);
  pump.dialog(actors({"ANNA"}), {IO::DialogPiece("ANNA", {"ABCD"}, -1.0)});
  pump.sign("AB");
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE)) << "the queued dialogue sounds at once";
  ASSERT_TRUE(pump.isBlocking());

  // Checks that just one of the three pictures was drawn and that the HUD was drawn once. The
  // count of 6 + 1 + 1 = 8 holds for a single frame, so clear the screen and update once before
  // calling it.
  const auto only = [&](const std::string& shown) {
    for (const std::string& resource : {Tests::CHEST, Keys::Dialogue::WOODEN_SIGN, Tests::KEEPER})
      EXPECT_EQ(resource == shown, !screen.of(resource).empty()) << resource;
    EXPECT_EQ(8u, screen.of(Keys::Hud::HUD_ELEMS).size()) << "six hearts, the coin and the bottle";
  };
  screen.clear();
  pump.update(0.5);
  only(Tests::CHEST);
  // Half a second is too early for the banner, so this press is lost. The one after the next
  // update, at 1.2 s, closes it.
  pump.guiActionKeyPressed(GuiAction::Ok);
  pump.update(0.7);
  pump.guiActionKeyPressed(GuiAction::Ok);
  screen.clear();
  pump.update(0.0);  // the banner goes
  screen.clear();
  // The frame that removed the banner was cleared away; the dialogue is first drawn here, and this
  // step already types towards its first character.
  pump.update(0.05);
  only(Tests::KEEPER);
  audio.clear();
  for (int i = 0; i < 3; ++i) pump.update(0.05);
  EXPECT_EQ(3, audio.count(19));
  pump.guiActionKeyPressed(GuiAction::Ok);
  // Two presses are enough whether or not the line is already complete: one to complete it if
  // needed, one to end the dialogue.
  pump.guiActionKeyPressed(GuiAction::Ok);
  pump.update(0.0);
  // The opening sound was cleared above, so this single one is the closing.
  EXPECT_EQ(1, audio.count(Sounds::OPEN_CLOSE));
  screen.clear();
  pump.update(0.0);
  only(Keys::Dialogue::WOODEN_SIGN);
  // The pump passes Cancel to the sign, which ignores it, so the sign still blocks after the
  // update. Ok and one more update then leave the queue empty.
  pump.guiActionKeyPressed(GuiAction::Cancel);
  pump.update(0.0);
  EXPECT_TRUE(pump.isBlocking()) << "cancel leaves the sign";
  pump.guiActionKeyPressed(GuiAction::Ok);
  pump.update(0.0);
  EXPECT_FALSE(pump.isBlocking());
  EXPECT_EQ(nullptr, pump.peek());
}

}  // namespace
}  // namespace Velkor::UI
