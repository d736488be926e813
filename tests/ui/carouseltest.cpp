/*
 * Checks how the carousel hands time, keys and slide positions to its pages, using fake pages that
 * record what they are told. During a slide the pages are drawn through updateStatic, and keys,
 * page switches and hiding are dropped; at rest the current page alone gets update and the keys. A
 * page's place is its offset, set when a slide starts, plus the eased movement, so an incoming
 * page starts at 2 or -2 and ends at 0.
 */
#include "ui/uifixture.h"

#include "ui/animator.h"
#include "ui/carouselelement.h"

#include <string>
#include <vector>

namespace Velkor::UI {
namespace {

constexpr double SLIDE = 1.0;
// The ease t x t x t x (t x (6t - 15) + 10) gives 0.015625 x 6.625 = 0.103515625 at a quarter, and
// one screen is 2 units.
constexpr float EASED_QUARTER = 0.20703125f;  // 2 x 0.103515625

// A page that logs what the carousel asks of it.
class FakePage : public CarouselItemElement {
public:
  FakePage(const std::string& name, std::vector<std::string>* log) : name_(name), log_(log) {}

  // Goes into the log shared by the pages, so that the order of calls across pages can be
  // compared.
  void update(double) override { log_->push_back(name_ + " update"); }
  void actionKeyPressed(GuiAction action) override { presses.push_back(action); }
  void actionKeyReleased(GuiAction action) override { releases.push_back(action); }
  void updateTexts() override { log_->push_back(name_ + " texts"); }
  bool canHide() override { return hideable; }
  bool hasFocus() const override { return focus; }
  void updateStatic(double) override { log_->push_back(name_ + " static"); }
  void setTransformation(const Vector2& v) override { moved = v; }
  void setTransformationOffset(const Vector2& v) override { offset = v; }

  bool focus = false;
  bool hideable = true;
  // 99 is a place that no slide here gives, so a transformation that was never set shows up in a
  // check.
  Vector2 moved{99.0f, 99.0f};
  Vector2 offset{99.0f, 99.0f};
  std::vector<GuiAction> presses;
  std::vector<GuiAction> releases;

private:
  std::string name_;
  std::vector<std::string>* log_;
};

class CarouselTest : public Tests::UiTest {
protected:
  CarouselTest() {
    for (FakePage* page : {&a, &b, &c}) carousel.add(page);
  }

  // Runs a whole slide in quarters.
  void settle() {
    // Four exact quarters reach the end of the slide; the log is emptied so that later checks see
    // only the calls made after it.
    for (int i = 0; i < 4; ++i) carousel.update(SLIDE / 4);
    log.clear();
  }

  // The pages keep a pointer to the log and the carousel is given pointers to the pages, so the
  // carousel is declared last and destroyed first.
  std::vector<std::string> log;
  FakePage a{"A", &log};
  FakePage b{"B", &log};
  FakePage c{"C", &log};
  CarouselElement carousel{SLIDE, &sounds};
};

TEST(SlideCurves, EaseOneScreenWithTheSmootherStep) {
  EXPECT_EQ(0.0f, Animator::SlideLeft(0.0, 2.0).x);
  EXPECT_EQ(0.0f, Animator::SlideDown(0.0, 2.0).y);
  EXPECT_FLOAT_EQ(-2.0f, Animator::SlideLeft(2.0, 2.0).x);
  // Half the time is half the way: 0.5 of 2 units.
  EXPECT_FLOAT_EQ(1.0f, Animator::SlideUp(1.0, 2.0).y);
  EXPECT_FLOAT_EQ(EASED_QUARTER, Animator::SlideRight(0.25, 1.0).x);
  EXPECT_EQ(0.0f, Animator::SlideRight(0.25, 1.0).y);
}

TEST_F(CarouselTest, ShowSlidesTheCurrentPageDownFromAboveAndLosesInputMeanwhile) {
  carousel.show();
  ASSERT_EQ(1u, sounds.effects.size());
  EXPECT_EQ(21, sounds.effects[0].type);
  EXPECT_TRUE(sounds.effects[0].force);
  EXPECT_EQ(1.0f, sounds.effects[0].volume);
  EXPECT_EQ(2.0f, a.offset.y);

  carousel.update(0.25);
  EXPECT_FLOAT_EQ(-EASED_QUARTER, a.moved.y);
  EXPECT_EQ(std::vector<std::string>{"A static"}, log) << "drawn, not advanced";
  EXPECT_FALSE(carousel.canInteract());
  carousel.actionKeyPressed(GuiAction::R1);
  carousel.actionKeyPressed(GuiAction::Ok);
  carousel.actionKeyReleased(GuiAction::Ok);
  carousel.hide();
  EXPECT_TRUE(a.presses.empty() && a.releases.empty());
  EXPECT_EQ(1u, sounds.effects.size()) << "no switch and no closing during a slide";

  // These bring the slide to exactly 1.0 s, and the update after them is the first to advance the
  // page.
  for (int i = 0; i < 3; ++i) carousel.update(0.25);
  log.clear();
  carousel.update(0.25);
  EXPECT_EQ(std::vector<std::string>{"A update"}, log);
  EXPECT_TRUE(carousel.canInteract());
}

TEST_F(CarouselTest, ShoulderActionsSlideTheNeighbouringPagesInWrappingAround) {
  carousel.show();
  settle();

  carousel.actionKeyPressed(GuiAction::R1);
  EXPECT_EQ(2u, sounds.effects.size());
  EXPECT_EQ(2.0f, b.offset.x) << "B comes in from the right";
  EXPECT_EQ(0.0f, a.offset.x);
  carousel.update(0.25);
  EXPECT_EQ((std::vector<std::string>{"A static", "B static"}), log);
  EXPECT_FLOAT_EQ(-EASED_QUARTER, b.moved.x);
  EXPECT_FLOAT_EQ(-EASED_QUARTER, a.moved.x) << "A leaves to the left";
  for (int i = 0; i < 3; ++i) carousel.update(0.25);
  log.clear();

  carousel.actionKeyPressed(GuiAction::L1);
  carousel.actionKeyPressed(GuiAction::L1);  // lost: the slide runs
  settle();
  carousel.actionKeyPressed(GuiAction::L1);
  EXPECT_EQ(-2.0f, c.offset.x) << "from A back round to C, in from the left";
  carousel.update(0.25);
  EXPECT_FLOAT_EQ(EASED_QUARTER, c.moved.x);
  settle();
  carousel.update(0.1);
  EXPECT_EQ(std::vector<std::string>{"C update"}, log);
  // One for show and one for each of the three switches; the lost press made no sound.
  EXPECT_EQ(4u, sounds.effects.size());
}

TEST_F(CarouselTest, APageWithFocusKeepsTheShoulderActions) {
  carousel.show();
  settle();
  a.focus = true;
  carousel.actionKeyPressed(GuiAction::R1);
  carousel.actionKeyReleased(GuiAction::R1);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::R1}, a.presses);
  EXPECT_EQ(std::vector<GuiAction>{GuiAction::R1}, a.releases);
  EXPECT_EQ(1u, sounds.effects.size());
  a.focus = false;
  carousel.actionKeyPressed(GuiAction::Up);
  EXPECT_EQ(2u, a.presses.size()) << "other actions go to the page";
}

TEST_F(CarouselTest, HideWaitsForTheOpeningSlideAndFinishesAfterTheSlideTime) {
  carousel.show();
  carousel.update(0.5);
  carousel.hide();
  EXPECT_FALSE(carousel.isHidden());
  carousel.update(0.5);
  EXPECT_FALSE(carousel.isHidden()) << "the opening slide ignored the hide";

  // canHide passes on the page's answer, but hide goes ahead all the same.
  a.hideable = false;
  EXPECT_FALSE(carousel.canHide());
  carousel.hide();
  EXPECT_EQ(0.0f, a.offset.y);
  EXPECT_FALSE(carousel.isHidden()) << "right after hide";
  carousel.update(0.6);
  EXPECT_FALSE(carousel.isHidden());
  carousel.update(0.4);
  EXPECT_TRUE(carousel.isHidden());
  EXPECT_FLOAT_EQ(2.0f, a.moved.y) << "one screen up";
}

TEST_F(CarouselTest, ALastFrameThatOvershootsTheSlideLeavesThePagesExactlyInPlace) {
  carousel.show();
  carousel.update(SLIDE * 0.75);
  // 0.75 + 0.5 runs 0.25 past the end, yet the movement stops at one screen, 2 units.
  carousel.update(SLIDE * 0.5);
  EXPECT_FLOAT_EQ(-2.0f, a.moved.y) << "down by one screen from its offset above";
  carousel.actionKeyPressed(GuiAction::R1);
  carousel.update(SLIDE * 0.9);
  carousel.update(SLIDE * 0.3);
  EXPECT_FLOAT_EQ(-2.0f, b.moved.x);
  EXPECT_FLOAT_EQ(-2.0f, a.moved.x);
  EXPECT_FLOAT_EQ(0.0f, b.moved.y);
}

TEST_F(CarouselTest, SetIndexWalksFromTheFirstPageWithoutASlide) {
  carousel.setIndex(-1);
  carousel.update(0.1);
  EXPECT_EQ(std::vector<std::string>{"C update"}, log);
  // 4 wraps to index 1, page B. Counted from C, the page shown so far, it would have reached A
  // instead.
  carousel.setIndex(4);
  carousel.updateTexts();
  carousel.update(0.1);
  // The log was not cleared, so its first entry is still that of the earlier update.
  EXPECT_EQ((std::vector<std::string>{"C update", "A texts", "B texts", "C texts", "B update"}), log);
  EXPECT_TRUE(sounds.effects.empty());
}

} // namespace
} // namespace Velkor::UI
