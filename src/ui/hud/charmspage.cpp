/*
 * Draws the menu page of equipped charms as three stacked rows, one per kind, inside the frame
 * inherited from FramedPage. Each row remembers the equipped index it was built for, compares it
 * with the profile on every update and rebuilds its texts and icon when the two differ. A language
 * change leaves the index as it was, so updateTexts rebuilds the rows directly instead of relying
 * on that comparison.
 */
#include "ui/hud/charmspage.h"

#include "core/gamecontext.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"

namespace Velkor::UI {

namespace {

constexpr float DEPTH = 1.1f;
constexpr float TEXT_X = -5.5f;
constexpr float DESCRIPTION_WIDTH = 14.0f;
constexpr float SPACING = 1.5f;

const char* NoCharmKey(CharmType type) {
  switch (type) {
    case CharmType::Magic: return "charm.type.no_magic_charm_equipped";
    case CharmType::Movement: return "charm.type.no_movement_charm_equipped";
    default: return "charm.type.no_combat_charm_equipped";
  }
}

const Color& KindColor(CharmType type) {
  switch (type) {
    case CharmType::Magic: return Color::CharmMagic;
    case CharmType::Movement: return Color::CharmMovement;
    default: return Color::CharmCombat;
  }
}

} // namespace

EquippedCharm::EquippedCharm(GameContext* context, CharmPlayer* player, CharmType type, float x, float y)
    : context_(context), player_(player), type_(type), iconKey_(Charms::IconOf(type)), x_(x), y_(y),
      title_(context, Keys::Glyph::DEFAULT_FONT), description_(context, Keys::Glyph::SMALL_GUI_FONT) {
  // Must call the unconditional build: shownIndex_ starts at -1, so with nothing equipped
  // updateComponents would see no change and leave icon_ null, which update dereferences.
  setupComponents();
}

EquippedCharm::~EquippedCharm() = default;

// Places everything relative to y_. For the magic row at y 2.5 the title goes to 2.8, and the
// description to 2.0 with a charm equipped or 2.25 without one.
void EquippedCharm::setupComponents() {
  const int index = player_->getProfile()->equippedCharm(type_);
  description_.maxWidth(DESCRIPTION_WIDTH);
  description_.spacing(SPACING);
  if (index == -1) {
    // Writing an empty title replaces the name of a charm that has just been unequipped.
    title_.write("", TEXT_X, y_ + 0.3f, DEPTH);
    description_.write(context_->i18n->t(NoCharmKey(type_)), TEXT_X, y_ - 0.25f, DEPTH);
    description_.style().color = Color::LightGrey;
    icon_ = MakeGuiSurface(context_, Charms::PLACEHOLDER);
  } else {
    // A charm the player script has no texts for still shows its kind, untitled.
    const CharmTexts charm = Charms::EquippedMeta(*player_, type_, index, &reported_);
    title_.write(charm.title, TEXT_X, y_ + 0.3f, DEPTH);
    description_.write(charm.description, TEXT_X, y_ - 0.5f, DEPTH);
    title_.style().color = KindColor(type_);
    description_.style().color = KindColor(type_);
    icon_ = MakeGuiSurface(context_, iconKey_);
  }
  // Both branches make a new surface, so the position has to be set again after every build.
  icon_->translateGrid(x_ - 0.5f, y_ + 0.5f, DEPTH);
  // Stored even when the texts were missing, so such a charm does not cause a rebuild each frame.
  shownIndex_ = index;
}

void EquippedCharm::updateComponents() {
  if (player_->getProfile()->equippedCharm(type_) != shownIndex_) setupComponents();
}

void EquippedCharm::update(double dt) {
  updateComponents();
  if (icon_->animation) icon_->animation->setTrack("flat", false, true, false);
  context_->renderer->draw(icon_.get(), dt);
  title_.update(dt);
  description_.update(dt);
}

// The rows read the profile while being constructed, so player_ is declared, and therefore
// initialised, before them.
CharmInventoryPane::CharmInventoryPane(GameContext* context, CharmPlayer* player)
    : FramedPage(context), context_(context), player_(player), heading_(context, Keys::Glyph::DEFAULT_FONT),
      magicRow_(context, player_, CharmType::Magic, -7.0f, 2.5f),
      movementRow_(context, player_, CharmType::Movement, -7.0f, -0.5f),
      combatRow_(context, player_, CharmType::Combat, -7.0f, -3.5f) {
  updateHeader();
}

CharmInventoryPane::~CharmInventoryPane() = default;

void CharmInventoryPane::updateHeader() {
  heading_.write(context_->i18n->t("charm.equipped_charms_header-1"), 0.0f, 4.5f, DEPTH);
  heading_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
}

void CharmInventoryPane::update(double dt) {
  // The frame is updated first, ahead of the heading and rows that lie within it.
  frame_.update(dt);
  heading_.update(dt);
  magicRow_.update(dt);
  movementRow_.update(dt);
  combatRow_.update(dt);
}

void CharmInventoryPane::updateTexts() {
  updateHeader();
  magicRow_.setupComponents();
  movementRow_.setupComponents();
  combatRow_.setupComponents();
}

const EquippedCharm& CharmInventoryPane::row(CharmType type) const {
  switch (type) {
    case CharmType::Magic: return magicRow_;
    case CharmType::Movement: return movementRow_;
    default: return combatRow_;
  }
}

} // namespace Velkor::UI
