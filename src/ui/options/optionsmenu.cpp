/*
 * Holds the options pages and routes input and frames to the one that current points at. The top
 * page reports a chosen row to enter(), which prepares that page and makes it current; a cancel
 * after which the page reports itself disposed sets current back to the top page. The pages are
 * built with the menu and live as long as it does, so they keep their state while hidden.
 */
#include "ui/options/optionsmenu.h"

#include "core/logger.h"
#include "ui/options/audiomenu.h"
#include "ui/options/inputmenu.h"
#include "ui/options/langmenu.h"
#include "ui/options/topmenu.h"
#include "ui/options/videomenu.h"

namespace Velkor::UI {

struct OptionsMenuImpl {
  GameContext* context;
  TopMenu top;
  InputMenu input;
  VideoMenu video;
  AudioMenu audio;
  LangMenu language;
  // Never null: it points at one of the page members above, so the struct has to stay where it was
  // built.
  DisposableElement* current;

  OptionsMenuImpl(GameContext* context_, bool inGame)
      : context(context_), top(context_, inGame), input(context_, inGame), video(context_, inGame),
        audio(context_, inGame), language(context_, inGame), current(&top) {
    top.onSelect([this](TopMenu::Choice choice) { enter(choice); });
  }

  // The reset on entry is needed because the video and input pages still report themselves
  // disposed after the cancel that left them. With the flag left set, the first cancel in a nested
  // list, such as the screen sizes, would fall through to the top page.
  void enter(TopMenu::Choice choice) {
    switch (choice) {
    case TopMenu::Video:
      Log::Write(Log::trace, "Video options");
      video.resetUI();
      current = &video;
      break;
    case TopMenu::Audio:
      Log::Write(Log::trace, "Audio options");
      audio.resetUI();
      current = &audio;
      break;
    case TopMenu::Input:
      Log::Write(Log::trace, "Input options");
      input.resetUI();
      current = &input;
      break;
    case TopMenu::Language:
      Log::Write(Log::trace, "Language options");
      language.resetUI();
      current = &language;
      break;
    }
  }
};

OptionsMenu::OptionsMenu(GameContext* context, bool inGame)
    : impl_(std::make_unique<OptionsMenuImpl>(context, inGame)) {}

OptionsMenu::~OptionsMenu() = default;

void OptionsMenu::update(double dt) { impl_->current->update(dt); }

// A page hands control back by reporting itself disposed after a cancel; the top
// page keeps the row through which the page was entered.
void OptionsMenu::actionKeyPressed(GuiAction action) {
  impl_->current->actionKeyPressed(action);
  // On the top page isDisposed() is always true, and the assignment then changes nothing.
  if (action == GuiAction::Cancel && impl_->current->isDisposed()) impl_->current = &impl_->top;
}

void OptionsMenu::actionKeyReleased(GuiAction action) { impl_->current->actionKeyReleased(action); }

// Hidden pages are translated too, since entering a page does not build it anew.
void OptionsMenu::updateTexts() {
  impl_->top.updateTexts();
  impl_->input.updateTexts();
  impl_->video.updateTexts();
  impl_->audio.updateTexts();
  impl_->language.updateTexts();
}

void OptionsMenu::resetUI() {
  impl_->current = &impl_->top;
  impl_->top.resetUI();
  impl_->input.resetUI();
  impl_->video.resetUI();
  impl_->audio.resetUI();
}

bool OptionsMenu::closeable() const { return impl_->current == &impl_->top; }

void OptionsMenu::keyPressed(KeyInput key) {
  if (impl_->current == &impl_->input) impl_->input.keyPressed(key);
}

void OptionsMenu::buttonPressed(JoystickInput button) {
  if (impl_->current == &impl_->input) impl_->input.buttonPressed(button);
}

} // namespace Velkor::UI
