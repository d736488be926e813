/*
 * Draws the in-game status display: two rows of hearts, the gold count, the secondary and special
 * items with their buttons, and the healing bottle. Time and drawing are split: advance stores the
 * frame's time, and render takes one status snapshot from the player, passes it to the drawing
 * steps and then clears the time. The surfaces and texts live in HudImpl and are reused, with
 * tracks and contents set again on each render.
 */
#include "ui/hud/hud.h"

#include "core/gamecontext.h"
#include "gameplay/player/healingbottle.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "ui/guisurface.h"
#include "ui/hud/hudbar.h"
#include "ui/hud/hudplayer.h"

#include <string>

namespace Velkor {

namespace {

constexpr int HEARTS_PER_ROW = 10;
constexpr float BAR_DEPTH = 0.91f;
constexpr float ICON_DEPTH = 1.1f;
constexpr float TEXT_Y = 6.75f;

void SetTrack(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

// An empty track leaves the surface as created; the item and bottle icons use this because their
// track is chosen at render time.
std::unique_ptr<Surface> Icon(GameContext* context, const std::string& track) {
  std::unique_ptr<Surface> icon = UI::MakeGuiSurface(context, Keys::Hud::HUD_ELEMS);
  if (!track.empty()) SetTrack(icon.get(), track);
  return icon;
}

// A button glyph centred in one cell above its icon.
void WriteButton(Text& text, const std::string& markup, float x) {
  text.maxWidth(1.0f);
  text.align(Text::ALIGN_CENTER);
  text.write(markup, x, TEXT_Y, 1.0f);
  text.update(0.0);
}

} // namespace

// Member order matters here. The icon initialisers read context, so it comes before them, and the
// bars receive raw heart pointers, so the hearts are constructed before the bars and destroyed
// after them.
struct HudImpl {
  int heartsPerRow = HEARTS_PER_ROW;
  GameContext* context;
  Text goldText;
  Text secondaryButtonText;
  Text healButtonText;
  Text blockButtonText;
  Text ammoText;
  Text bottleCountText;
  std::unique_ptr<Surface> heartFull = Icon(context, "heart_0");
  std::unique_ptr<Surface> heartHalf = Icon(context, "heart_1");
  std::unique_ptr<Surface> temporaryFull = Icon(context, "heart_2");
  std::unique_ptr<Surface> temporaryHalf = Icon(context, "heart_3");
  std::unique_ptr<Surface> heartEmpty = Icon(context, "heart_empty");
  std::unique_ptr<Surface> secondaryIcon = Icon(context, "");
  std::unique_ptr<Surface> specialIcon = Icon(context, "");
  std::unique_ptr<Surface> bottleIcon = Icon(context, "");
  std::unique_ptr<Surface> coin = Icon(context, "coin");
  HudBar healthBar;
  HudBar temporaryBar;
  UI::HudPlayer* player;
  Equippable::HealingBottle bottle;
  double pendingTime = 0.0;

  HudImpl(GameContext* context_, UI::HudPlayer* player_)
      : context(context_),
        goldText(context_, Keys::Glyph::DEFAULT_FONT),
        secondaryButtonText(context_, Keys::Glyph::DEFAULT_FONT),
        healButtonText(context_, Keys::Glyph::DEFAULT_FONT),
        blockButtonText(context_, Keys::Glyph::DEFAULT_FONT),
        ammoText(context_, Keys::Glyph::DEFAULT_FONT),
        bottleCountText(context_, Keys::Glyph::DEFAULT_FONT),
        healthBar(context_->renderer, heartEmpty.get(), heartHalf.get(), heartFull.get(), -12.0f, 7.0f,
                  HEARTS_PER_ROW, BAR_DEPTH),
        temporaryBar(context_->renderer, heartEmpty.get(), temporaryHalf.get(), temporaryFull.get(), -12.0f, 6.25f,
                     HEARTS_PER_ROW, BAR_DEPTH),
        player(player_),
        bottle(player_ != nullptr ? player_->itemOwner() : nullptr) {
    secondaryIcon->translateGrid(-3.0f, 7.0f, ICON_DEPTH);
    specialIcon->translateGrid(1.0f, 7.0f, ICON_DEPTH);
    bottleIcon->translateGrid(5.0f, 7.0f, ICON_DEPTH);
  }

  void draw(Surface* surface, double dt = 0.0) const { context->renderer->draw(surface, dt); }

  void renderGold(unsigned gold) {
    const std::string amount = std::to_string(gold);
    // Each digit beyond the first moves coin and number half a cell left. For 1234 the shift is
    // 1.5, putting the coin at 9.65 and the text at 10.8; a single digit leaves them at 11.15 and
    // 12.3. The subtraction cannot wrap, since even zero is written as one digit.
    const float shift = 0.5f * static_cast<float>(amount.size() - 1);
    coin->translateGrid(11.15f - shift, 7.0f, 0.95f);
    goldText.write(amount, 12.3f - shift, TEXT_Y, 1.0f);
    goldText.update(0.0);
    // The coin turns at game speed; every other icon stands still.
    draw(coin.get(), pendingTime);
  }

  void renderItems(const UI::HudStatus& info) {
    const std::string secondary = player->currentHudItemTrack();
    // An empty track means there is no item to show, so its icon and button are left out, and the
    // ammo count with them.
    if (!secondary.empty()) {
      SetTrack(secondaryIcon.get(), secondary);
      draw(secondaryIcon.get());
      WriteButton(secondaryButtonText, "{input: secondary}", -4.0f);
      if (info.hasAmmo) {
        ammoText.write(std::to_string(info.ammoCount), -1.95f, TEXT_Y, 1.0f);
        ammoText.update(0.0);
      }
    }
    const std::string special = player->specialHudItemTrack();
    if (!special.empty()) {
      SetTrack(specialIcon.get(), special);
      draw(specialIcon.get());
      WriteButton(blockButtonText, "{input: block}", 0.0f);
    }
  }

  void renderBottle(const UI::HudStatus& info) {
    WriteButton(healButtonText, "{input: heal}", 4.0f);
    std::string track = bottle.iconTrack();
    // During a cooldown the progress picks the picture, with the fraction cut off: 0.5 gives 2.5
    // and so bottle_cd_2, while 1.0 gives bottle_cd_5.
    if (bottle.cooldownEnabled()) track = "bottle_cd_" + std::to_string(static_cast<int>(5.0f * info.healProgress));
    SetTrack(bottleIcon.get(), track);
    draw(bottleIcon.get());
    bottleCountText.write(std::to_string(bottle.filledBottles()), 6.05f, TEXT_Y, 1.0f);
    bottleCountText.update(0.0);
  }
};

Hud::Hud(GameContext* context, UI::HudPlayer* player) : impl_(std::make_unique<HudImpl>(context, player)) {}

Hud::~Hud() = default;

// Replaces the stored time instead of adding to it, so render uses the value of the latest call.
void Hud::advance(double dt) { impl_->pendingTime = dt; }

void Hud::render() {
  HudImpl& hud = *impl_;
  if (hud.player == nullptr) return;
  const UI::HudStatus info = hud.player->hudStatus();
  hud.healthBar.render(info.hitPoints, info.maxHitPoints);
  // Temporary hearts never show empty containers.
  hud.temporaryBar.render(info.tempHitPoints, info.tempHitPoints);
  hud.renderGold(info.gold);
  hud.renderItems(info);
  hud.renderBottle(info);
  // Cleared after use, so rendering again without a new advance draws the coin with no time
  // passed.
  hud.pendingTime = 0.0;
}

} // namespace Velkor
