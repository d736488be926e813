/*
 * Keeps a signed pending amount and applies it to the profile once. Keys step the amount, which is
 * then cut to limits read afresh from the profile, so transfer hands it on without checking them
 * again. The first transfer of a nonzero amount sets done, which is not cleared, so another
 * transfer needs a new object.
 */
#include "ui/dialogue/banksliderlogic.h"

#include "core/partner.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"

#include <cstdint>

namespace Velkor::UI {

namespace {

constexpr int64_t STEP = 100;
constexpr int64_t BIG_STEP = 500;

// The account balances at which a deposit reports its achievement.
const struct {
  int64_t balance;
  const char* achievement;
} MILESTONES[] = {{10000, "gold_bank_1"}, {25000, "gold_bank_2"}, {50000, "gold_bank_3"}};

} // namespace

struct BankSliderLogicImpl {
  // Not owned, and used without a null test, so it must be valid for the object's whole life;
  // audio may be null, which just mutes the sounds.
  Profile* profile;
  AudioPlayer* audio;
  int64_t amount = 0;
  bool done = false;

  void play(AudioType::Type sound) const {
    if (audio != nullptr) audio->playSoundFx(sound, 1.0f, true);
  }

  int64_t carried() const { return profile->gold(); }
  int64_t balance() const { return profile->goldInAccount(); }
  int64_t room() const { return static_cast<int64_t>(profile->accountSize()) - balance(); }

  // Off the hundreds the amount snaps toward zero; on them it takes the step.
  void step(int64_t by) { amount = amount % STEP != 0 ? amount - amount % STEP : amount + by; }

  void toDeposit(int64_t by) {
    if (amount >= room() || amount >= carried()) return play(Sounds::REFUSED);
    // % takes the sign of the amount, so right from -250 gives -250 - (-50) = -200. The snap uses
    // up the whole press, a big step too.
    step(by);
    // Cutting after the step lets the limit itself be reached: with 250 carried and ample room,
    // right gives 100, 200, 250, and the next press is refused.
    if (amount > room()) amount = room();
    if (amount > carried()) amount = carried();
  }

  void toWithdraw(int64_t by) {
    if (amount <= 0 && amount <= -balance()) return play(Sounds::REFUSED);
    step(-by);
    // Also covers a big step across zero: with an empty account and amount 100, L1 gives 100 - 500
    // = -400, cut back to 0.
    if (amount < -balance()) amount = -balance();
  }

  void transfer() {
    if (amount == 0) return play(Sounds::REFUSED);
    done = true;
    play(Sounds::PAYMENT);
    if (amount > 0) {
      profile->depositGold(static_cast<unsigned>(amount));
      // Reads the balance after the deposit and does not stop at the first match: reaching 30000
      // reports gold_bank_1 and gold_bank_2, and a later deposit at that level reports them again.
      for (const auto& milestone : MILESTONES)
        if (balance() >= milestone.balance) Partner::Achievement(milestone.achievement);
    } else {
      // The amount is below zero here, since zero was refused above, so negating it gives the
      // positive count to withdraw.
      profile->withdrawGold(static_cast<unsigned>(-amount));
    }
  }
};

BankSliderLogic::BankSliderLogic(Profile* profile, AudioPlayer* audio)
    : impl_(new BankSliderLogicImpl{profile, audio}) {}

BankSliderLogic::~BankSliderLogic() = default;
BankSliderLogic::BankSliderLogic(BankSliderLogic&&) noexcept = default;

void BankSliderLogic::actionKeyPressed(GuiAction action) {
  BankSliderLogicImpl& b = *impl_;
  // A second ok in the frame of a transfer would move the gold again.
  if (b.done) return;
  switch (action) {
  case GuiAction::Right: b.toDeposit(STEP); break;
  case GuiAction::R1: b.toDeposit(BIG_STEP); break;
  case GuiAction::Left: b.toWithdraw(STEP); break;
  case GuiAction::L1: b.toWithdraw(BIG_STEP); break;
  case GuiAction::Ok: b.transfer(); break;
  default: break;
  }
}

int BankSliderLogic::balance() const { return static_cast<int>(impl_->amount); }

bool BankSliderLogic::done() const { return impl_->done; }

} // namespace Velkor::UI
