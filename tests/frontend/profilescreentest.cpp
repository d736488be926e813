// The save-slot screen on the sample content, headless, its slots in the test's folder.
#include "core/events.h"
#include "core/exceptions.h"
#include "core/utf8.h"
#include "frontend/frontendfixture.h"
#include "resources/frontendkeys.h"
#include "frontend/nameentry.h"
#include "frontend/profilescreen.h"
#include "frontend/renderableprofile.h"
#include "frontend/selectprofile.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "profile/serializer.h"
#include "render/animation.h"
#include "render/surface.h"
#include "support/logcapture.h"
#include "support/standin.h"
#include "worlddata/mapreader.h"

#include <boost/filesystem.hpp>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace Velkor::Tests {
namespace {

using namespace ProfileScreen;
using Slot = ProfileScreen::Event;

// Reads the raw characters, so whitespace and line breaks are kept; a file that cannot be opened
// gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reaches through the screen's state machine to the responders behind it, so a test can compare
// what keys and frames did inside with what was drawn, heard and written to disk.
class SlotScreenTest : public FrontEndTest {
protected:
  // The cast is unchecked: it holds as long as the machine's responder for this state is a
  // SelectProfile. The same goes for entry() and CreateProfile.
  SelectProfile& choice(ProfileArea& area) {
    return *static_cast<SelectProfile*>(area.machine().responder(State::SelectProfile));
  }
  CreateProfile& entry(ProfileArea& area) {
    return *static_cast<CreateProfile*>(area.machine().responder(State::CreateProfile));
  }
  // Advances until the state is reached; the frames it took, or -1.
  int until(ProfileArea& area, State state, double dt = STEP) {
    // The state is looked at after a frame, so an area already in it returns 1, not 0. The cap of
    // 100 frames is 12.5 s at the default step.
    for (int frame = 1; frame <= 100; ++frame) {
      frames(area, 1, dt);
      if (area.state() == state) return frame;
    }
    return -1;
  }
  std::string strip(ProfileArea& area) { return choice(area).nameStrip().toString(); }
  // Counts draws from the HUD sheet, which also holds the shield and item icons, so it equals the
  // hearts just for a card without those. Draws add up until target.clear().
  size_t hearts() const { return target.of(Keys::Hud::HUD_ELEMS).size(); }
};

TEST_F(SlotScreenTest, ANewSlotIsNamedWrittenAndStartedBehindTheClosingCurtain) {
  Recorder<Velkor::Event::StartGame> start(&events);
  ProfileArea area(&context);
  ASSERT_EQ(1u, sounds.music.size());
  EXPECT_EQ(35, sounds.music[0].type);
  EXPECT_EQ(State::SelectProfile, area.state());
  frames(area, 1);
  // "-Empty-" is 7 bytes, one more pads it to 8 and two make the gap: 10 bytes a slot, 40 in all
  // with the last gap included.
  EXPECT_EQ("-Empty-   -Empty-   -Empty-   -Empty-   ", strip(area)) << "each padded to 8 bytes, 2 apart";

  press(area, GuiAction::Cancel);  // no way back to the title
  EXPECT_EQ(State::SelectProfile, area.state());
  press(area, GuiAction::Ok);
  EXPECT_EQ(1, sounds.count(25));
  EXPECT_EQ(State::RollDown, area.state());
  press(area, GuiAction::Ok);  // ignored during the roll
  // Four frames reach 0.5 s and the fifth 0.625 s, the first past the roll's 0.6 s. A key that
  // restarted the roll would not show here, but one that ended it early would.
  EXPECT_EQ(5, until(area, State::CreateProfile)) << "the first frame at 0.6 s";
  EXPECT_GT(area.data().maskTop->translation(AXIS_Y), 1.3f) << "rolled apart";
  EXPECT_LT(area.data().maskBottom->translation(AXIS_Y), 0.2f);

  sounds.clear();
  // Sound 34 goes with the refusals in these tests and 25 with accepted choices, so the counts
  // tell the two apart.
  press(area, GuiAction::Start);
  EXPECT_EQ(1, sounds.count(34)) << "an empty name is refused";
  // The highlight starts on A: Ok types it, Right moves to B and the second Ok types that.
  press(area, GuiAction::Ok);
  press(area, GuiAction::Right);
  press(area, GuiAction::Ok);
  EXPECT_EQ("AB", entry(area).typedName());
  // Six more letters on top of the two in "AB" fill the name to its limit of 8.
  for (int i = 0; i < 6; ++i) press(area, GuiAction::Ok);
  EXPECT_EQ(8u, entry(area).typedName().size());
  sounds.clear();
  press(area, GuiAction::Ok);
  EXPECT_EQ(1, sounds.count(34)) << "a ninth letter is refused";
  // Generic1 takes the last letter off: 8 less 6 leaves the first two, which the refused ninth did
  // not disturb.
  for (int i = 0; i < 6; ++i) press(area, GuiAction::Generic1);
  EXPECT_EQ("AB", entry(area).typedName());
  EXPECT_FALSE(boost::filesystem::exists(slotPath(0)));
  sounds.clear();
  press(area, GuiAction::Start);
  EXPECT_EQ(1, sounds.count(25));
  ASSERT_EQ(State::RollUp, area.state());
  // No frame has run since Start, so reading the slot back here shows that it is written on the
  // key press, before the roll up.
  Profile written(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_EQ("AB", written.name());

  EXPECT_EQ(5, until(area, State::SelectProfile));
  // Both masks must come back exactly to 1.0, where the next roll starts from.
  EXPECT_FLOAT_EQ(1.0f, area.data().maskTop->translation(AXIS_Y));
  EXPECT_FLOAT_EQ(1.0f, area.data().maskBottom->translation(AXIS_Y));
  // Drops what earlier frames drew; otherwise the hearts below would be counted over several
  // frames.
  target.clear();
  frames(area, 1);
  EXPECT_EQ("AB        -Empty-   -Empty-   -Empty-   ", strip(area));
  // A heart stands for 2 hit points, so 6 give 3.
  EXPECT_EQ(3u, hearts()) << "a new profile's 6 hit points";
  ASSERT_FALSE(target.of(Keys::ARMORS[0]).empty()) << "the figure in its armour";

  sounds.clear();
  press(area, GuiAction::Ok);
  EXPECT_EQ(State::PlayGame, area.state());
  EXPECT_EQ(1, sounds.count(33));
  RenderableProfile& card = *area.data().cards[0];
  EXPECT_EQ("raise_sword", card.figure().body()->animation->currentTrack());
  press(area, GuiAction::Generic2);  // ignored from here on
  // Holds the curtain's last seen value. Frames in which it does not move are passed over, so
  // steps counts movements and not frames.
  float last = 0.0f;
  int steps = 0;
  for (int frame = 0; frame < 400 && start.received.empty(); ++frame) {
    // The finer step of 0.05 s keeps two curtain steps out of one frame; a jump of 0.14 would fail
    // the check for 0.07.
    frames(area, 1, 0.05);
    if (card.curtain() > last) {
      ++steps;
      // Fourteen steps of 0.07 give 0.98; a fifteenth would give 1.05 and is held at 1.0, hence
      // the separate check for the last one.
      if (card.curtain() < 1.0f) EXPECT_NEAR(last + 0.07f, card.curtain(), 1e-5f);
      else EXPECT_NEAR(0.98f, last, 1e-5f) << "the 15th step closes it";
      last = card.curtain();
    }
  }
  // An ASSERT leaves the test on failure, which keeps the index in the next line within the
  // vector.
  ASSERT_EQ(1u, start.received.size());
  EXPECT_EQ(0, start.received[0].profile);
  EXPECT_EQ(15, steps);
  EXPECT_FLOAT_EQ(1.0f, card.curtain());
  EXPECT_EQ("raise_sword_single_frame", card.figure().body()->animation->currentTrack());
  // Another second of frames with the curtain closed must not ask for the game again.
  frames(area, 20, 0.05);
  EXPECT_EQ(1u, start.received.size());
}

TEST_F(SlotScreenTest, DeletingAsksFirstAndYesRebuildsAnEmptyCard) {
  makeSlot(1, "Wren");
  ProfileArea area(&context);
  press(area, GuiAction::Generic2);  // slot 0 is empty: nothing
  EXPECT_FALSE(choice(area).dialogOpen());
  press(area, GuiAction::Right);
  // Ten frames are 1.25 s and cover the backdrop's change: five frames of sliding out and five of
  // fading in.
  frames(area, 10);
  press(area, GuiAction::Generic2);
  ASSERT_TRUE(choice(area).dialogOpen());
  press(area, GuiAction::Ok);  // "no" is preselected
  EXPECT_FALSE(choice(area).dialogOpen());
  EXPECT_TRUE(boost::filesystem::exists(slotPath(1)));
  // Cancel is the second way to decline; like "no" it has to leave the file in place.
  press(area, GuiAction::Generic2);
  press(area, GuiAction::Cancel);
  EXPECT_TRUE(boost::filesystem::exists(slotPath(1)));

  sounds.clear();
  press(area, GuiAction::Generic2);
  // Up moves from "no" to "yes", so deleting takes a deliberate extra key.
  press(area, GuiAction::Up);
  press(area, GuiAction::Ok);
  EXPECT_FALSE(choice(area).dialogOpen());
  EXPECT_FALSE(boost::filesystem::exists(slotPath(1)));
  EXPECT_EQ(1, sounds.count(25));
  // The card is looked up again through area.data(), since deleting builds a new one in its place;
  // a reference taken before would be stale.
  EXPECT_FALSE(area.data().cards[1]->exists());
  EXPECT_EQ("-Empty-   -Empty-   -Empty-   -Empty-   ", strip(area));
  EXPECT_EQ(Keys::ProfileMenu::BG_EMPTY_PROFILE, area.data().backdrop->resourceName);
}

TEST_F(SlotScreenTest, ADamagedSlotShowsDamagedStaysUntouchedAndTheOthersStart) {
  makeSlot(0, "Ada");
  makeSlot(2, "Cy");
  makeSlot(3, "Dee");
  // Slots count from 0 here and file names from 1: profile2.bin is slot 1, the one the three
  // makeSlot calls leave free.
  user.write("profile2.bin", "not a save at all");
  // Must stand before the area, whose constructor already reads the slots and logs the damaged
  // one.
  LogCapture log;
  Recorder<Velkor::Event::StartGame> start(&events);
  ProfileArea area(&context);
  frames(area, 1);
  EXPECT_EQ("Ada       -Broken-  Cy        Dee       ", strip(area));
  EXPECT_EQ(1, log.count("profile2.bin")) << "once, though the screen reads the slots as it opens";
  press(area, GuiAction::Right);
  frames(area, 10);
  sounds.clear();
  press(area, GuiAction::Ok);
  EXPECT_EQ(1, sounds.count(34));
  EXPECT_EQ(State::SelectProfile, area.state()) << "neither a game nor name entry";
  // Ok on the damaged card must not create a profile over it, so the bytes are compared and not
  // just the file's existence.
  EXPECT_EQ("not a save at all", user.read("profile2.bin"));
  target.clear();
  frames(area, 1);
  EXPECT_EQ(0u, hearts());

  press(area, GuiAction::Right);
  frames(area, 10);
  press(area, GuiAction::Ok);
  EXPECT_EQ(State::PlayGame, area.state());
  // 120 frames of 0.05 s are 6 s, enough for the sword and the curtain to finish.
  frames(area, 120, 0.05);
  ASSERT_EQ(1u, start.received.size());
  // The event carries the slot counted from 0, so 2 is the third card, "Cy".
  EXPECT_EQ(2, start.received[0].profile);
  EXPECT_EQ("not a save at all", user.read("profile2.bin"));
}

TEST_F(SlotScreenTest, ADamagedSlotCanBeDeletedBehindTheQuestion) {
  user.write("profile1.bin", "garbage");
  ProfileArea area(&context);
  // Unlike an empty slot, a damaged one does open the question, though no profile could be read
  // from it.
  press(area, GuiAction::Generic2);
  ASSERT_TRUE(choice(area).dialogOpen());
  press(area, GuiAction::Up);
  press(area, GuiAction::Ok);
  EXPECT_FALSE(boost::filesystem::exists(slotPath(0)));
  EXPECT_FALSE(area.data().cards[0]->damaged());
}

// Nothing is waited on or read on without end: the card is damaged as the screen opens,
// the log says why and names the file, another slot starts, and the damaged one goes.
TEST_F(SlotScreenTest, APipeADeviceOrAnOversizedSaveShowsDamagedAtOnce) {
  makeSlot(1, "Bo");
  // The three kinds take turns at the path of slot 0. A pass ends by deleting what stands there,
  // which leaves the path free for the next.
  for (const auto kind : {StandIn::Pipe, StandIn::Device, StandIn::Oversized}) {
    const StandIn standIn(kind, slotPath(0), MAX_SAVE_BYTES);
    SCOPED_TRACE(standIn.what());
    LogCapture log;
    Recorder<Velkor::Event::StartGame> start(&events);
    ProfileArea area(&context);
    EXPECT_TRUE(area.data().cards[0]->damaged());
    // The message counts slots from 1, and exactly one such line is allowed although the screen
    // has four cards to build.
    EXPECT_EQ(1, log.count("Save slot 1 (profile1.bin) cannot be read: Cannot read save file '" + slotPath(0) +
                           "': " + standIn.reason()));
    frames(area, 1);
    EXPECT_EQ("-Broken-  Bo        -Empty-   -Empty-   ", strip(area));

    // Slot 1 holds a sound save, and starting it shows that the unreadable neighbour holds nothing
    // up.
    press(area, GuiAction::Right);
    frames(area, 10);
    press(area, GuiAction::Ok);
    frames(area, 120, 0.05);
    ASSERT_EQ(1u, start.received.size());
    EXPECT_EQ(1, start.received[0].profile);

    // A second area is needed because the first is in PlayGame, where keys are ignored.
    ProfileArea again(&context);
    press(again, GuiAction::Generic2);
    ASSERT_TRUE(choice(again).dialogOpen());
    press(again, GuiAction::Up);
    press(again, GuiAction::Ok);
    // symlink_status looks at the entry itself. A plain exists() follows a link and would report
    // false for one whose target is gone, even with the link still there.
    EXPECT_FALSE(boost::filesystem::exists(boost::filesystem::symlink_status(slotPath(0))));
    EXPECT_FALSE(again.data().cards[0]->damaged());
  }
}

TEST_F(SlotScreenTest, ASlotThatCannotBeDeletedOrCheckedStaysWithTheRefusal) {
  LogCapture log;
  // Slot 1 is a folder with a file in it: there is no deleting it. Slot 2 points at itself:
  // whether it exists cannot be told.
  boost::filesystem::create_directories(slotPath(0) + "/inside");
  boost::filesystem::create_symlink(slotPath(1), slotPath(1));
  ProfileArea area(&context);
  EXPECT_TRUE(area.data().cards[0]->damaged());
  // A slot whose existence cannot be told counts as damaged and not as empty, because an empty
  // card would lead to name entry and a write.
  EXPECT_TRUE(area.data().cards[1]->damaged()) << "nothing offers to write over it";
  EXPECT_LE(1, log.count("Save slot 2 cannot be checked: "));

  press(area, GuiAction::Generic2);
  ASSERT_TRUE(choice(area).dialogOpen());
  sounds.clear();
  press(area, GuiAction::Up);
  press(area, GuiAction::Ok);
  EXPECT_EQ(1, sounds.count(34));
  EXPECT_EQ(0, sounds.count(25));
  // The refused deletion must also be whole: the file inside the folder is still there.
  EXPECT_TRUE(boost::filesystem::exists(slotPath(0) + "/inside"));
  EXPECT_TRUE(area.data().cards[0]->damaged());
  EXPECT_EQ(1, log.count("Save slot 1 cannot be deleted: "));
  // Has no check of its own; the kept card just has to draw without throwing after the refusal.
  frames(area, 1);
}

TEST_F(SlotScreenTest, ANameThatCannotBeWrittenKeepsNameEntryOpen) {
  // The slots' folder is a file: nothing can be written there.
  user.write("gone", "");
  // Replaces the folder the fixture's constructor set, and has to come before the area, which
  // reads the slots as it opens.
  ProfileApi::UsePath(Utf8::ToWide(user.file("gone")));
  ProfileArea area(&context);
  press(area, GuiAction::Ok);
  ASSERT_NE(-1, until(area, State::CreateProfile));
  // Types a letter first, so that the refusal below comes from the failed write and not from an
  // empty name.
  press(area, GuiAction::Ok);
  target.clear();
  frames(area, 1);
  // The band between -4.75 and -3.75 is where the note will appear; finding it empty now gives the
  // later count its meaning.
  for (const Draw& glyph : target.glyphs()) EXPECT_FALSE(glyph.y > -4.75f && glyph.y < -3.75f) << "no note yet";
  sounds.clear();
  press(area, GuiAction::Start);
  EXPECT_EQ(1, sounds.count(34));
  EXPECT_EQ(0, sounds.count(25));
  // The screen stays in name entry with the letters kept, so the player can try again without
  // retyping.
  EXPECT_EQ(State::CreateProfile, area.state());
  EXPECT_EQ("A", entry(area).typedName());

  // The note that the save was not written stands between the letters and the hints
  // until the name changes.
  const auto noteGlyphs = [&] {
    // Clears and then draws a single frame, so the count is of glyphs in one picture and can fall
    // back to 0 once the note goes.
    target.clear();
    frames(area, 1);
    size_t n = 0;
    for (const Draw& glyph : target.glyphs())
      if (glyph.y > -4.75f && glyph.y < -3.75f) ++n;
    return n;
  };
  EXPECT_GT(noteGlyphs(), 10u);
  // Typing a second letter changes the name, and that takes the note away.
  press(area, GuiAction::Ok);
  EXPECT_EQ(0u, noteGlyphs());
}

TEST_F(SlotScreenTest, TheStripTheBracketsAndTheArrowsFollowTheSelection) {
  makeSlot(2, "Longername");
  ProfileArea area(&context);
  struct Case {
    int slot;
    bool left, right;
    size_t nameBytes;
  };
  // An empty card's name is "-Empty-", 7 bytes; slot 2 holds "Longername", 10 bytes cut to 8. An
  // arrow is expected on a side where another slot lies.
  for (const Case& c : {Case{0, false, true, 7}, Case{1, true, true, 7}, Case{2, true, true, 8},
                        Case{3, true, false, 7}}) {
    // The brackets blink every 0.1 s: within a few frames they show.
    std::vector<Tests::Draw> brackets;
    // The target is cleared for each try, so after the loop it holds just the frame with the
    // brackets in it, and the arrows below are counted from that same frame.
    for (int i = 0; i < 12 && brackets.empty(); ++i) {
      target.clear();
      frames(area, 1);
      brackets = target.of(Keys::ProfileMenu::SELECTOR);
    }
    ASSERT_FALSE(brackets.empty()) << c.slot;
    // Cards stand 5 units apart: slot 0 at -7.5, slot 1 at -2.5, slot 3 at 7.5. The tolerance lets
    // a bracket stand about one unit to the side of its card's middle.
    EXPECT_NEAR(c.slot * 5.0f - 7.5f, brackets.front().x, 1.01f) << c.slot;
    EXPECT_EQ(c.nameBytes, area.data().cards[c.slot]->name().size()) << c.slot;
    const auto arrows = target.of(Keys::ProfileMenu::ARROW);
    EXPECT_EQ((c.left ? 1u : 0u) + (c.right ? 1u : 0u), arrows.size()) << c.slot;
    press(area, GuiAction::Right);
    frames(area, 9);
  }
  EXPECT_EQ("LONGERNA", Shown(area.data().cards[2]->name())) << "shown cut to 8 bytes";
  sounds.clear();
  // The loop's last Right was already refused at slot 3, so the selection is still there and this
  // press is refused as well.
  press(area, GuiAction::Right);
  EXPECT_EQ(1, sounds.count(34));
}

TEST_F(SlotScreenTest, TheBackdropSlidesOutFadesInAndRestsThroughItsPhases) {
  makeSlot(1, "Bo");
  ProfileArea area(&context);
  frames(area, 1);
  SelectProfile& select = choice(area);
  EXPECT_EQ(SelectProfile::LocalState::Idle, select.localState());
  // The two presses take the selection from 0 to 1 and 2, and Left below brings it back to 1, all
  // within one slide.
  press(area, GuiAction::Right);
  press(area, GuiAction::Right);  // a second move does not restart the fade-out
  EXPECT_EQ(SelectProfile::LocalState::SlideLeft, select.localState());
  frames(area, 2);
  EXPECT_LT(area.data().backdrop->translation(AXIS_X), -1.0f) << "slides left";
  EXPECT_LT(area.data().backdrop->color()[3], 1.0f);
  press(area, GuiAction::Left);  // back, the slide goes on
  EXPECT_EQ(SelectProfile::LocalState::SlideLeft, select.localState());
  // Two frames and these three make 0.625 s, which ends the slide. The picture is chosen at that
  // moment from the selection, not from the slot that started the slide.
  frames(area, 3);
  EXPECT_EQ(SelectProfile::LocalState::FadeIn, select.localState());
  EXPECT_FLOAT_EQ(-1.0f, area.data().backdrop->translation(AXIS_X));
  // The slot selected when the fade-out ended: slot 1, with its area's banner.
  EXPECT_EQ("banner.duskspire", area.data().backdrop->resourceName);
  frames(area, 5);
  EXPECT_EQ(SelectProfile::LocalState::Idle, select.localState());
  EXPECT_FLOAT_EQ(1.0f, area.data().backdrop->color()[3]);
}

TEST_F(SlotScreenTest, CardsShowHeartsByHitPointsAndTheShieldAndItemsWhenUnlocked) {
  struct Case {
    int hitPoints;
    bool shield;
    std::vector<int> items;
    size_t hearts;
    std::vector<float> iconXs;  // shield and item icons, in the order drawn
  };
  // Hearts are half the hit points, 6 giving 3 and 22 giving 11, up to 20. The shield's place is
  // the card's x, -6.75, and item k stands k + 1 further right: item 0 at -5.75, item 2 at -3.75,
  // item 4 at -1.75. A locked shield or item leaves its place empty instead of closing the gap.
  const Case cases[] = {{6, false, {}, 3, {}},
                        {22, true, {0, 2}, 11, {-6.75f, -5.75f, -3.75f}},
                        {6, false, {4}, 3, {-1.75f}},
                        // A damaged save: the card shows the hearts play holds it to.
                        {INT32_MAX, false, {}, 20, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    // Starts the case from no slot at all, so that unlocks from the case before do not carry over.
    if (ProfileApi::ProfileExists(ProfileNumber::One)) ProfileApi::DeleteProfile(ProfileNumber::One);
    {
      Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
      profile.data().name = "Hp";
      profile.data().maxHitpoints = c.hitPoints;
      if (c.shield) profile.data().specialUnlocked = true;
      for (int item : c.items) profile.unlockSecondary(item);
      // Writes the slot to disk; the card below is built from a profile number and reads its own
      // copy.
      profile.flush();
    }
    RenderableProfile card(&context, -6.75f, -5.0f, ProfileNumber::One, 8);
    target.clear();
    card.render(0.1);
    const auto icons = target.of(Keys::Hud::HUD_ELEMS);
    // Hearts and icons come from one sheet, hearts first, so the icons start at index c.hearts.
    // The ASSERT keeps the indexing below in range.
    ASSERT_EQ(c.hearts + c.iconXs.size(), icons.size());
    EXPECT_NEAR(-6.75f, icons.front().x, 0.01f);
    EXPECT_NEAR(-4.25f, icons.front().y, 0.01f);
    for (size_t i = 0; i < c.iconXs.size(); ++i) {
      const Draw& icon = icons[c.hearts + i];
      EXPECT_NEAR(c.iconXs[i], icon.x, 0.01f) << i;
      EXPECT_NEAR(-5.5f, icon.y, 0.01f) << i;
      EXPECT_FALSE(icon.track.empty());
    }
    // This case has the shield at index c.hearts, so the two items follow at + 1 and + 2.
    if (c.items.size() == 2) {
      EXPECT_NE(icons[c.hearts + 1].track, icons[c.hearts + 2].track) << "each item shows its own icon";
    }
    // Ten hearts fill a row, so index 10 is the first of the second row and has the lower y.
    if (c.hearts > 10) {
      EXPECT_LT(icons[10].y, icons[0].y) << "the eleventh heart starts the next row";
    }
  }
}

TEST_F(SlotScreenTest, TheFigureInItsArmourCarriesItsSwordAndTheItemInHandWhichRaiseWithIt) {
  {
    Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
    profile.data().name = "Sw";
    profile.data().armor = 2;
    profile.data().sword = 1;
    profile.unlockSecondary(0);
    profile.setEquipCycleFor(0, true);
    profile.flush();
  }
  RenderableProfile card(&context, -6.75f, -5.0f, ProfileNumber::One, 8);
  // Expects exactly one draw of the resource. With none it returns an empty Draw, so the test
  // reports the failure instead of reading the front of an empty vector.
  const auto drawn = [&](const std::string& resource) {
    const auto draws = target.of(resource);
    EXPECT_EQ(draws.size(), 1u) << resource;
    return draws.empty() ? Draw{} : draws.front();
  };
  // The first pass takes the figure as built, the second with the sword raised. Sword and gauntlet
  // must share the body's place and track both times, or they would come apart from it as it
  // moves.
  for (const std::string track : {"", "raise_sword"}) {
    SCOPED_TRACE(track);
    if (!track.empty()) card.figure().setAnimationTrack(track, true);
    target.clear();
    card.render(0.05);
    const Draw body = drawn(Keys::ARMORS[2]);
    for (const std::string& piece : {Keys::SWORDS[1], Keys::GAUNTLET}) {
      const Draw item = drawn(piece);
      EXPECT_NEAR(item.x, body.x, 0.01f) << piece;
      EXPECT_NEAR(item.y, body.y, 0.01f) << piece;
      EXPECT_EQ(item.track, body.track) << piece;
    }
    if (!track.empty()) {
      EXPECT_EQ(body.track, track);
    }
  }
  // Looks at the last pass alone, since the target is cleared at the start of each.
  EXPECT_TRUE(target.of(Keys::SHIELDS[0]).empty()) << "the shield is not in hand";
}

TEST_F(SlotScreenTest, TheNameGridWrapsAtItsEdges) {
  ProfileArea area(&context);
  press(area, GuiAction::Ok);
  ASSERT_NE(-1, until(area, State::CreateProfile));
  CreateProfile& grid = entry(area);
  struct Move {
    GuiAction action;
    int column, row;
  };
  // The grid has columns 0 to 9 and rows 0 to 4. From the top left corner Up wraps to row 4 and
  // Left to column 9, and the moves end at column 9, row 0.
  for (const Move& m : {Move{GuiAction::Up, 0, 4}, Move{GuiAction::Left, 9, 4}, Move{GuiAction::Right, 0, 4},
                        Move{GuiAction::Down, 0, 0}, Move{GuiAction::Left, 9, 0}}) {
    sounds.clear();
    press(area, m.action);
    EXPECT_EQ(m.column, grid.column());
    EXPECT_EQ(m.row, grid.row());
    EXPECT_EQ(1, sounds.count(6));
  }
  // A letter takes 3 bytes with its two spaces, so ten make 30, and two line breaks complete the
  // 32 compared.
  EXPECT_EQ("A  B  C  D  E  F  G  H  I  J  \n\n", CreateProfile::stringFrom(CreateProfile::uc).substr(0, 32));
  // The spaces of row 3 make a name of spaces, which start accepts.
  press(area, GuiAction::Up);
  // The first Up wrapped from row 0 to row 4; this one reaches row 3, still in column 9.
  press(area, GuiAction::Up);
  sounds.clear();
  press(area, GuiAction::Ok);
  EXPECT_EQ(" ", grid.typedName());
  press(area, GuiAction::Cancel);
  EXPECT_EQ(State::RollUp, area.state());
  EXPECT_FALSE(boost::filesystem::exists(slotPath(0))) << "cancel writes nothing";
  ASSERT_NE(-1, until(area, State::SelectProfile));
  press(area, GuiAction::Ok);
  ASSERT_NE(-1, until(area, State::CreateProfile));
  EXPECT_EQ("", grid.typedName()) << "each visit starts empty";
  EXPECT_EQ(9, grid.column()) << "the highlight stays where it was";
}

TEST_F(SlotScreenTest, ABannerNamingNoPictureGivesTheEmptyBackdropWithAWarning) {
  std::string config = ReadText("data/config.json");
  // A name that is not found would give npos, and replace then throws, so a changed sample
  // configuration ends the test here instead of passing unnoticed.
  config.replace(config.find("banner.duskspire"), std::string("banner.duskspire").size(), "banner.nowhere");
  user.write("config.json", config);
  // Must precede the area, which picks the backdrop for slot 0 as it is built. The fixture's
  // destructor clears this configuration like the usual one.
  ProfileApi::UseConfiguration(user.file("config.json"));
  makeSlot(0, "Fen");
  LogCapture log;
  ProfileArea area(&context);
  EXPECT_EQ(Keys::ProfileMenu::BG_EMPTY_PROFILE, area.data().backdrop->resourceName);
  EXPECT_GE(log.count("banner.nowhere"), 1);
}

TEST(SlotMachineTest, TheFirstResponderOfAStateWinsAndUnknownEventsChangeNothing) {
  std::vector<std::string> calls;
  // Writes its calls into a vector declared outside the machine's block, because the destructors
  // still write to it when the machine goes.
  struct Logged : Machine::Responder {
    Logged(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~Logged() override { log_.push_back("~" + name_); }
    void enter() override { log_.push_back("enter " + name_); }
    void leave() override { log_.push_back("leave " + name_); }
    std::vector<std::string>& log_;
    std::string name_;
  };
  {
    // An entry reads: responder, state to go to, event, state it serves. The machine owns the
    // responders, and as "a" already serves SelectProfile, "a2" and "a3" are deleted before "a" is
    // entered.
    Machine machine({{new Logged(calls, "a"), State::RollDown, Slot::CreateChosen, State::SelectProfile},
                     {new Logged(calls, "b"), State::RollUp, Slot::RollDownDone, State::RollDown},
                     {new Logged(calls, "a2"), State::PlayGame, Slot::PlayChosen, State::SelectProfile},
                     {new Logged(calls, "a3"), State::RollUp, Slot::CreateChosen, State::SelectProfile}},
                    State::SelectProfile, State::RollUp);
    EXPECT_EQ((std::vector<std::string>{"~a2", "~a3", "enter a"}), calls);
    calls.clear();
    // SelectProfile has no transition for this event: no enter or leave is called and nothing is
    // thrown.
    machine.fire(Slot::RollUpDone);
    EXPECT_TRUE(calls.empty());
    // Both "a" and "a3" brought a transition for this event; going to RollDown and not RollUp
    // shows that the first is kept.
    machine.fire(Slot::CreateChosen);  // the first transition of the event stays
    EXPECT_EQ(State::RollDown, machine.state());
    machine.fire(Slot::RollDownDone);
    // RollUp is the end state given to the constructor and has no responder, so "leave b" is the
    // last call.
    EXPECT_EQ(State::RollUp, machine.state());
    EXPECT_TRUE(machine.finished());
    EXPECT_EQ((std::vector<std::string>{"leave a", "enter b", "leave b"}), calls);
  }
  // Indices 0 to 3 map to the four slots; 4 is the first one outside.
  EXPECT_THROW(translateToProfileNumber(4), ProfileException);
  EXPECT_EQ(ProfileNumber::Four, translateToProfileNumber(3));
}

} // namespace
} // namespace Velkor::Tests
