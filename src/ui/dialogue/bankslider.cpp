/*
 * Shows a pending bank transfer and passes keys to BankSliderLogic, which holds the amount and
 * moves the gold. Each update rewrites the texts from the profile and the pending amount, then
 * draws them with the arrows and the coin. Once the logic is done the rewriting stops, because the
 * profile's balance then already includes the amount and the summary would count it twice.
 */
#include "ui/dialogue/bankslider.h"

#include "core/gamecontext.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/dialogue/banksliderlogic.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/tradingplayer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

#include <cstdint>
#include <cstdlib>

namespace Velkor::UI {

namespace {

const std::string DEPOSIT = "ui.help_buttons.deposit";
const std::string WITHDRAW = "ui.help_buttons.withdraw";
const std::string NO_TRANSACTION;
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;

std::unique_ptr<Surface> Sprite(GameContext* context, const std::string& resource, const std::string& track) {
  std::unique_ptr<Surface> sprite = MakeGuiSurface(context, resource);
  // The track is set only on a surface that has an animation; a still image passes through
  // unchanged.
  if (!track.empty() && sprite->animation) sprite->animation->setTrack(track, false, true, false);
  return sprite;
}

} // namespace

struct BankSliderImpl {
  GameContext* context;
  TradingPlayer* player;
  BankSliderLogic logic;
  Text summaryText;
  Text captionText;
  Text amountText;
  Text helpText;
  std::unique_ptr<Surface> leftArrow;
  std::unique_ptr<Surface> rightArrow;
  std::unique_ptr<Surface> coin;

  BankSliderImpl(GameContext* context_, TradingPlayer* player_)
      : context(context_),
        player(player_),
        logic(player_->getProfile(), context_->audio),
        summaryText(context_, Keys::Glyph::DEFAULT_FONT),
        captionText(context_, Keys::Glyph::DEFAULT_FONT),
        amountText(context_, Keys::Glyph::DEFAULT_FONT),
        helpText(context_, Keys::Glyph::DEFAULT_FONT),
        leftArrow(Sprite(context_, Keys::Glyph::OVERLAY_XBOX, "left")),
        rightArrow(Sprite(context_, Keys::Glyph::OVERLAY_XBOX, "right")),
        coin(Sprite(context_, Keys::Hud::GOLD, "")) {
    leftArrow->translateGrid(-4.0f, 0.25f, 1.0f);
    rightArrow->translateGrid(4.5f, 0.25f, 1.0f);
  }

  // The logic keeps the profile pointer it got at construction, while this asks the player each
  // time, so both must mean the same profile for the figures to agree.
  const Profile& profile() const { return *player->getProfile(); }
  int64_t balance() const { return profile().goldInAccount(); }
  // Signed 64-bit arithmetic, so a balance above the capacity would give a negative room and not
  // wrap to a huge one.
  int64_t room() const { return static_cast<int64_t>(profile().accountSize()) - balance(); }

  void updateComponents() {
    const int64_t amount = logic.balance();
    // Shows the balance as it would be after the transfer: 1200 in the account and an amount of
    // -300 give 900. The logic holds the amount at or above minus the balance, which keeps the sum
    // from going negative before the unsigned cast.
    summaryText.write(std::to_string(static_cast<uint32_t>(balance() + amount)) + " / " +
                          std::to_string(profile().accountSize()),
                      0.0f, 1.75f, 1.0f);
    summaryText.align(CENTRED);
    // Follows the summary's current length, so it must come after the write: a length of 12 gives
    // -12 * 0.25 - 1 = -4, left of the centred text.
    const float coinX = -static_cast<float>(summaryText.length()) * 0.25f - 1.0f;
    // The amount appears without its sign; the caption and the hint tell the direction.
    amountText.write(std::to_string(std::llabs(amount)), 0.0f, 0.25f, 1.0f);
    amountText.align(CENTRED);

    const I18n& i18n = *context->i18n;
    // The sign of the amount picks the texts: above zero deposit, below zero withdraw. At zero ok
    // would be refused, so its hint is left out.
    const std::string& hintKey = amount > 0 ? DEPOSIT : amount < 0 ? WITHDRAW : NO_TRANSACTION;
    const std::string captionKey = amount > 0 ? "ui.help_text.deposit" : amount < 0 ? "ui.help_text.withdraw" : "";
    const std::string hint = hintKey.empty() ? std::string() : ButtonHint(i18n, hintKey, "{gui: ok}");
    WriteHelpLine(helpText, hint + std::string(7, ' ') + ButtonHint(i18n, "ui.help_buttons.close", "{gui: cancel}"));
    captionText.write(captionKey.empty() ? std::string() : i18n.t(captionKey), 0.0f, -1.25f, 1.0f);
    captionText.align(CENTRED);
    coin->translateGrid(coinX, 2.0f, 1.0f);
  }
};

BankSlider::BankSlider(GameContext* context, TradingPlayer* player)
    : impl_(std::make_unique<BankSliderImpl>(context, player)) {}

BankSlider::~BankSlider() = default;
// The source is left without an impl, so after a move it may only be destroyed.
BankSlider::BankSlider(BankSlider&&) noexcept = default;

void BankSlider::update(double dt) {
  BankSliderImpl& b = *impl_;
  if (!b.logic.done()) b.updateComponents();
  b.summaryText.update(dt);
  b.amountText.update(dt);
  b.captionText.update(dt);
  b.helpText.update(dt);
  const int64_t amount = b.logic.balance();
  // The left arrow goes once the pending transfer would empty the account, for example at balance
  // 300 and amount -300, where a further withdrawal step is refused.
  if (b.balance() + amount != 0) b.context->renderer->draw(b.leftArrow.get(), dt);
  // The exact opposite of the refusal test in toDeposit, so while a transfer is pending the arrow
  // shows just when right would be accepted. Change the two together.
  if (amount < b.room() && amount < static_cast<int64_t>(b.profile().gold()))
    b.context->renderer->draw(b.rightArrow.get(), dt);
  b.context->renderer->draw(b.coin.get(), dt);
}

void BankSlider::actionKeyPressed(GuiAction action) { impl_->logic.actionKeyPressed(action); }

bool BankSlider::isDisposed() const { return impl_->logic.done(); }

const BankSliderLogic& BankSlider::logic() const { return impl_->logic; }

} // namespace Velkor::UI
