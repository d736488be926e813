/*
 * Lays out and draws the augmentations page: an armour icon with its heading and two lists of
 * lines under their own headings. Texts are written when the page is built and again by
 * updateTexts, while the armour track and the check boxes are read from the profile on every
 * update. Numbers inside the stacked lines are left as tokens for the text to fill from the
 * profile, so a changed number needs no new title. The second list hangs below the first, so the
 * first must be filled before the headings are placed.
 */
#include "ui/hud/augmentationspage.h"

#include "core/gamecontext.h"
#include "profile/profile.h"
#include "profile/profilenumbers.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"

#include <algorithm>
#include <iterator>

namespace Velkor::UI {

namespace {

const std::string ARMOR_KEY = "RESOURCES\\INVENTORIAL\\AUG_32X32";
const std::string BULLET = "RESOURCES\\GUI\\BULLETPOINT-16X16";
const std::string CHECKBOX = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";

constexpr float DEPTH = 1.1f;
constexpr float LIST_X = -4.5f;
constexpr float LIST_Y = 2.5f;
constexpr float HEADING_X = -4.25f;

// The stacked lines: profile key, title key and the placeholder that takes the number.
struct StackedLine {
  const char* key;
  const char* title;
  const char* placeholder;
};
// The order is shared with the constructor's key arguments, the arrays in updateTexts and the
// index of stacked(); a reordered or added entry has to be matched in each of them.
const StackedLine STACKED[] = {
    {"heart_extra", "augmentations.carousel.extra_heart", "hearts"},
    {"dmg_reduce", "augmentations.carousel.reduce_damage", "percent"},
    {"aug_resist_freeze", "augmentations.carousel.resist_freeze", "percent"},
    {"aug_reduce_cooldown", "augmentations.carousel.reduce_cooldown", "seconds"},
};
struct BinaryLine {
  const char* key;
  const char* title;
};
// Entry 0 belongs to lootMagnet_ and entry 1 to knockbackTime_, here as in the constructor,
// updateTexts and binary().
const BinaryLine BINARY[] = {
    {"loot_magnet", "augmentations.carousel.loot_magnet"},
    {"aug_dmg_knockback", "augmentations.carousel.knockback_time"},
};

// A surface without an animation is left as it is.
void SetTrack(Surface& surface, const std::string& track) {
  if (surface.animation) surface.animation->setTrack(track, false, true, false);
}

} // namespace

// Lines.

AugmentationLine::AugmentationLine(GameContext* context, Profile* profile, std::string key, float depth,
                                   const std::string& icon)
    : context_(context), profile_(profile), key_(std::move(key)), depth_(depth),
      icon_(MakeGuiSurface(context, icon)), text_(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT) {
  icon_->translateGrid(0.0f, 0.0f, depth_);
}

AugmentationLine::~AugmentationLine() = default;

// The text holds the position it was written at, so a move has to write it again; the icon picks
// up the new place in draw.
void AugmentationLine::setGridPosition(float x, float y) {
  x_ = x;
  y_ = y;
  refresh();
}

void AugmentationLine::setTitle(const std::string& title) {
  titleText_ = title;
  refresh();
}

// The text starts right of the icon and a little below the line's y: a line at (-4.5, 2.5) has its
// text at (-3.375, 2.15).
void AugmentationLine::refresh() { text_.write(titleText_, x_ + 1.125f, y_ - 0.35f, depth_, 1.0f); }

void AugmentationLine::draw(double dt) {
  icon_->translateGrid(x_, y_, depth_);
  text_.update(dt);
  context_->renderer->draw(icon_.get(), dt);
}

StackedAugmentation::StackedAugmentation(GameContext* context, Profile* profile, std::string key, float depth)
    : AugmentationLine(context, profile, std::move(key), depth, BULLET) {}

void StackedAugmentation::update(double dt) { draw(dt); }

BinaryAugmentation::BinaryAugmentation(GameContext* context, Profile* profile, std::string key, float depth)
    : AugmentationLine(context, profile, std::move(key), depth, CHECKBOX) {}

void BinaryAugmentation::update(double dt) {
  // Chosen before drawing, so a flag that changes while the page is open shows in the same frame.
  SetTrack(*icon_, profile_->getBoolean(key_) ? "checked" : "unchecked");
  draw(dt);
}

// The page.


AugmentationElement::AugmentationElement(GameContext* context, Profile* profile)
    : FramedPage(context), context_(context), profile_(profile), armorIcon_(MakeGuiSurface(context, ARMOR_KEY)), armorHeading_(context, Keys::Glyph::DEFAULT_FONT),
      stackedHeading_(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT),
      binaryHeading_(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT),
      extraHearts_(context, profile, STACKED[0].key, DEPTH), reduceDamage_(context, profile, STACKED[1].key, DEPTH),
      resistFreeze_(context, profile, STACKED[2].key, DEPTH),
      reduceCooldown_(context, profile, STACKED[3].key, DEPTH), lootMagnet_(context, profile, BINARY[0].key, DEPTH),
      knockbackTime_(context, profile, BINARY[1].key, DEPTH), stackedList_(LIST_X, LIST_Y),
      binaryList_(LIST_X, LIST_Y) {
  // The lists are handed pointers to members of this page, so the lines live as long as the lists
  // that refer to them.
  for (StackedAugmentation* line : {&extraHearts_, &reduceDamage_, &resistFreeze_, &reduceCooldown_})
    stackedList_.add(line);
  binaryList_.add(&lootMagnet_);
  binaryList_.add(&knockbackTime_);
  // Comes after the lists are filled, because updateHeaders uses the first list's count to place
  // the second.
  updateTexts();
}

AugmentationElement::~AugmentationElement() = default;

void AugmentationElement::updateHeaders() {
  const I18n& i18n = *context_->i18n;
  armorIcon_->translateGrid(-7.0f, 5.0f, DEPTH);
  armorHeading_.write(i18n.t("augmentations.carousel.armor_augmentations"), HEADING_X, 4.5f, DEPTH);
  stackedHeading_.write(i18n.t("augmentations.carousel.stacked_augmentations"), HEADING_X, 3.0f, DEPTH);
  // Counts one cell per stacked line, which holds while gridHeight returns 1. With four lines the
  // heading lands at 2.5 - 4 - 1 = -2.5 and the second list starts at -3.
  const float y = LIST_Y - static_cast<float>(stackedList_.count()) - 1.0f;
  binaryHeading_.write(i18n.t("augmentations.carousel.binary_augmentations"), HEADING_X, y, DEPTH);
  binaryList_.position(LIST_X, y - 0.5f);
}

void AugmentationElement::updateTexts() {
  updateHeaders();
  const I18n& i18n = *context_->i18n;
  StackedAugmentation* stacked[] = {&extraHearts_, &reduceDamage_, &resistFreeze_, &reduceCooldown_};
  // The translation's placeholder is replaced by another token, not by a number: for the first
  // entry {hearts} becomes {%i: heart_extra}, which the text resolves through the profile numbers
  // it was built with.
  for (size_t i = 0; i < std::size(STACKED); ++i)
    stacked[i]->setTitle(
        i18n.t(STACKED[i].title, {{STACKED[i].placeholder, std::string("{%i: ") + STACKED[i].key + "}"}}));
  BinaryAugmentation* binary[] = {&lootMagnet_, &knockbackTime_};
  for (size_t i = 0; i < std::size(BINARY); ++i) binary[i]->setTitle(i18n.t(BINARY[i].title));
}

void AugmentationElement::update(double dt) {
  // Levels count from 0 and tracks from 1: level 0 plays armor_augment_1, and a stored level of 7
  // is held to 3 and plays armor_augment_4.
  SetTrack(*armorIcon_, "armor_augment_" + std::to_string(std::clamp(profile_->armor(), 0, 3) + 1));
  frame_.update(dt);
  context_->renderer->draw(armorIcon_.get(), dt);
  armorHeading_.update(dt);
  stackedHeading_.update(dt);
  stackedList_.update(dt);
  binaryHeading_.update(dt);
  binaryList_.update(dt);
}

// The index is not checked and must be 0 to 3.
const StackedAugmentation& AugmentationElement::stacked(int i) const {
  const StackedAugmentation* lines[] = {&extraHearts_, &reduceDamage_, &resistFreeze_, &reduceCooldown_};
  return *lines[i];
}

// Every index other than 0 gives the knockback line.
const BinaryAugmentation& AugmentationElement::binary(int i) const { return i == 0 ? lootMagnet_ : knockbackTime_; }

} // namespace Velkor::UI
