/*
 * Draws one save slot as a card, reads and deletes its file through ProfileApi, and plays the
 * sequence that starts its game. reload sorts the slot into empty, damaged or readable, and
 * render, name and createBackdropPtr follow that result. raiseWeapon sets off a chain of timers
 * that render counts down, ending in a StartGame event. ItemBar adds a row of unlocked item icons,
 * read from the profile of the figure on the card.
 */
#include "frontend/renderableprofile.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "resources/frontendkeys.h"
#include "frontend/frontendmath.h"
#include "gameplay/player/equippable.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "ui/hud/hudbar.h"


namespace Velkor {

namespace {
// Keys for the start sequence, in the order they run: the sword rises, a pause follows, then the
// curtain closes in steps.
constexpr int RAISE_TIMER = 1;
constexpr int PAUSE_TIMER = 2;
constexpr int CURTAIN_TIMER = 3;

// A surface without an animation is left as it is.
void TrackOf(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}
} // namespace

// items_ is filled from container_, which works because the header declares container_ first and
// members are initialised in that order.
ItemBar::ItemBar(ItemOwner* owner, GameContext* context)
    : owner_(owner), context_(context), container_(owner, context), items_(container_.items()) {
  icon_.reset(FrontEnd::MakeSurface(context, Keys::Hud::HUD_ELEMS));
  FrontEnd::ScaleToOneFrame(icon_.get());
  icon_->translateGrid(0.0f, 0.0f, 0.0f);
}

ItemBar::~ItemBar() = default;

void ItemBar::update(double dt) {
  const Profile* profile = owner_->getProfile();
  if (profile == nullptr) return;
  const auto show = [&](float x, const std::string& track) {
    icon_->translateGrid(x, y_, 1.0f);
    TrackOf(icon_.get(), track);
    context_->renderer->draw(icon_.get(), dt);
  };
  if (profile->specialUnlocked()) show(x_, profile->shieldTrack());
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] != nullptr && profile->secondaryUnlocked(static_cast<int>(i)))
      show(x_ + static_cast<float>(i) + 1.0f, items_[i]->iconTrack());
}

namespace ProfileScreen {

// itemBar_ keeps a pointer to player_, so player_ has to stay declared before it in the class: it
// is then built first and destroyed last.
RenderableProfile::RenderableProfile(GameContext* context, float x, float y, ProfileNumber::Profile slot,
                                     int maxNameLength)
    : x_(x), y_(y), slot_(slot), newAdventure_(context, Keys::Glyph::DEFAULT_FONT),
      hints_(context, Keys::Glyph::DEFAULT_FONT), damagedNote_(context, Keys::Glyph::DEFAULT_FONT),
      context_(context), maxNameLength_(maxNameLength), player_(context, slot), itemBar_(&player_, context) {
  const I18n* i18n = context->i18n;
  newAdventure_.maxWidth(20.0f);
  newAdventure_.write(i18n->t("profile-menu.new-adventure", {{"button", "{gui: ok}"}}), x, y, 1.0f, 1.5f);
  hints_.write("{gui: ok} " + i18n->t("profile-menu.start-game") + "    {gui: generic_2} " +
                   i18n->t("profile-menu.delete-character"),
               x, y - 2.25f, 1.0f);
  // Narrower than the new-adventure text: its longer lines would run past the right edge.
  damagedNote_.maxWidth(19.0f);
  damagedNote_.write(i18n->t("profile-menu.damaged-text", {{"button", "{gui: generic_2}"}}), x, y, 1.0f, 1.5f);

  heart_.reset(FrontEnd::MakeSurface(context, Keys::Hud::HUD_ELEMS));
  FrontEnd::ScaleToOneFrame(heart_.get());
  heart_->translateGrid(0.0f, 0.0f, 0.0f);
  // The bar gets the same heart for all three pictures. heart_ is declared before hearts_, so it
  // is still there while the bar is destroyed.
  hearts_ = std::make_unique<HudBar>(context->renderer, heart_.get(), heart_.get(), heart_.get(), x, y + 0.75f, 10,
                                     0.91f);

  // The timer lasts exactly as long as the raise_sword track, so the single-frame track takes over
  // when the movement ends. The callbacks capture this, so the card must stay at one address; it
  // lives behind a unique_ptr and cannot be copied.
  timers_.registerTimer(RAISE_TIMER, player_.animationLength("raise_sword"), [this] {
    player_.setAnimationTrack("raise_sword_single_frame", false);
    timers_.restart(PAUSE_TIMER);
  });
  timers_.registerTimer(PAUSE_TIMER, 0.3, [this] { timers_.restart(CURTAIN_TIMER); });
  timers_.registerTimer(CURTAIN_TIMER, 0.1, [this] {
    // Each 0.1 s step adds 0.07: 14 steps give 0.98 and the 15th passes 1, so closing takes about
    // 1.5 s. The last step sets exactly 1 and does not restart the timer, which is why the event
    // goes out once for each raiseWeapon.
    curtain_ += 0.07f;
    if (curtain_ < 1.0f) {
      timers_.restart(CURTAIN_TIMER);
      return;
    }
    curtain_ = 1.0f;
    context_->events->publish(Event::StartGame{static_cast<int>(slot_)});
  });
  reload();
}

RenderableProfile::~RenderableProfile() = default;

// Works the state out afresh, so it can be called at any time. Afterwards info_ is empty for an
// empty or damaged slot; render relies on this when it reads info_ past its two early returns.
void RenderableProfile::reload() {
  damaged_ = false;
  info_.reset();
  try {
    exists_ = ProfileApi::ProfileExists(slot_);
  } catch (const std::exception& e) {
    // Whether a save is there is unknown: shown as damaged, nothing is written over it.
    exists_ = true;
    // exists_ stays true with damaged_ so that the slot is not offered for a new game, while
    // deleting it remains possible.
    damaged_ = true;
    Log::Write(Log::warn, "Save slot " + std::to_string(static_cast<int>(slot_) + 1) + " cannot be checked: " +
                              e.what());
    return;
  }
  if (!exists_) {
    reported_.clear();
    return;
  }
  // A slot that cannot be read must not take the other slots down with it: it shows as
  // damaged, and only deleting it is offered. The file stays as it is.
  try {
    info_.reset(ProfileApi::LoadProfileInfo(slot_));
    // If this throws, the info just loaded is dropped again in the handler, so a half-read slot
    // counts as damaged.
    player_.reload();
    reported_.clear();
  } catch (const std::exception& e) {
    info_.reset();
    damaged_ = true;
    // The same error is logged once, however often the screen reloads. A good read or an empty
    // slot clears reported_, so a later failure is logged again.
    if (reported_ == e.what()) return;
    reported_ = e.what();
    Log::Write(Log::warn, "Save slot " + std::to_string(static_cast<int>(slot_) + 1) + " (" +
                              ProfileApi::ProfileFilename(slot_) + ") cannot be read: " + reported_);
  }
}

void RenderableProfile::render(double dt) {
  // The timers go first because their callbacks move curtain_, and the new value is then handed to
  // the renderer in the same frame.
  timers_.reduceTick(dt);
  context_->renderer->setCurtainLimit(curtain_);
  if (!exists_) {
    newAdventure_.update(dt);
    return;
  }
  if (damaged_) {
    damagedNote_.update(dt);
    return;
  }
  hearts_->render(info_->maxHitpoints, info_->maxHitpoints);
  hints_.update(dt);
  itemBar_.update(dt);
  player_.advance(dt);
  player_.render();
}

// Meant for a readable slot: SelectProfile fires PlayChosen just for a card that exists and is not
// damaged.
void RenderableProfile::raiseWeapon() {
  timers_.restart(RAISE_TIMER);
  context_->audio->playSoundFx(Sounds::KA_CHING, 1.0f, true);
  player_.setAnimationTrack("raise_sword", false);
}

void RenderableProfile::kill() {
  if (!exists_) return;
  try {
    ProfileApi::DeleteProfile(slot_);
  } catch (const std::exception& e) {
    // The card and the file stay as they are.
    context_->audio->playSoundFx(Sounds::REFUSED, 1.0f, true);
    Log::Write(Log::warn, "Save slot " + std::to_string(static_cast<int>(slot_) + 1) + " cannot be deleted: " +
                              e.what());
    return;
  }
  context_->audio->playSoundFx(Sounds::SLOT_DELETED, 1.0f, true);
  // Reading the slot again turns the card into an empty one, since the file is gone.
  reload();
}

std::string RenderableProfile::name() const {
  std::string shown;
  if (info_) shown = info_->name;
  else if (damaged_) shown = "-" + context_->i18n->t("profile-menu.damaged") + "-";
  else shown = "-" + context_->i18n->t("profile-menu.empty") + "-";
  // The limit counts bytes and also cuts the translated labels: with a limit of 8, a 10-byte label
  // loses its last two. Shorter text is returned whole.
  return shown.substr(0, static_cast<size_t>(maxNameLength_));
}

// The banner name comes from the save file, so it is looked up before use; an unknown one is
// logged and replaced. Empty and damaged slots get the empty-slot picture too.
Surface* RenderableProfile::createBackdropPtr() const {
  if (info_) {
    const std::string& banner = info_->area.banner;
    if (context_->resources.count(banner) != 0) return FrontEnd::MakeSurface(context_, banner);
    Log::Write(Log::warn, "No backdrop picture \"" + banner + "\" for save slot " +
                              std::to_string(static_cast<int>(slot_) + 1) + "; the empty slot's is shown");
  }
  return FrontEnd::MakeSurface(context_, Keys::ProfileMenu::BG_EMPTY_PROFILE);
}

} // namespace ProfileScreen
} // namespace Velkor
