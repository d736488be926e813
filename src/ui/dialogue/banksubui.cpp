/*
 * Puts the bank slider in a bordered window and plays the opening sound. Keys go straight to the
 * slider, and its finished transfer is what makes the whole sub UI report disposed. The window is
 * updated before the slider, so its background is handled first each frame.
 */
#include "ui/dialogue/banksubui.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "ui/dialogue/bankslider.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"

namespace Velkor::UI {

struct BankSubUIImpl {
  WinBgElement window;
  BankSlider slider;

  // The window's depth of 0.9999 differs slightly from the 1.0 of the slider's arrows and coin, so
  // they do not share a plane with the background.
  BankSubUIImpl(GameContext* context, TradingPlayer* player)
      : window(context, -5.0f, 3.0f, 0.9999f, 11, 6, BORDER), slider(context, player) {}
};

BankSubUI::BankSubUI(GameContext* context, TradingPlayer* player)
    : impl_(std::make_unique<BankSubUIImpl>(context, player)) {
  if (context->audio != nullptr) context->audio->playSoundFx(Sounds::OPEN_CLOSE, 1.0f, true);
  Log::Write(Log::info, "Created bank sub UI");
}

BankSubUI::~BankSubUI() = default;

void BankSubUI::update(double dt) {
  impl_->window.update(dt);
  impl_->slider.update(dt);
}

void BankSubUI::actionKeyPressed(GuiAction action) { impl_->slider.actionKeyPressed(action); }

void BankSubUI::actionKeyReleased(GuiAction action) { impl_->slider.actionKeyReleased(action); }

bool BankSubUI::isDisposed() const { return impl_->slider.isDisposed(); }

} // namespace Velkor::UI
