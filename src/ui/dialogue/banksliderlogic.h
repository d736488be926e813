#pragma once

#include "core/inputtypes.h"

#include <memory>

namespace Velkor {

class AudioPlayer;
class Profile;

namespace UI {

struct BankSliderLogicImpl;

// The bank's transfer amount, signed: positive moves carried gold into the account,
// negative takes it out. Left and right step it by 100, l1 and r1 by 500, held within the
// carried gold, the account's free room and its balance; an amount off the hundreds (met
// at those limits) first snaps to the hundred nearer zero. Ok carries the transfer out
// and reports the account's milestones to the store hooks. Refusals play sound 34; once a
// transfer is done every further action is ignored.
class BankSliderLogic {
public:
  BankSliderLogic(Profile* profile, AudioPlayer* audio);
  ~BankSliderLogic();
  BankSliderLogic(BankSliderLogic&&) noexcept;

  void actionKeyPressed(GuiAction action);
  int balance() const;
  bool done() const;

private:
  std::unique_ptr<BankSliderLogicImpl> impl_;
};

} // namespace UI
} // namespace Velkor
