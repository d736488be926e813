/*
 * Shows the four rows of the pause menu, or the dialog opened from one of them in their place.
 * Choosing a row closes the menu, opens the options or asks a question whose yes publishes an
 * event. While a dialog is open it gets the updates and the input, raw keys and buttons included,
 * and update() removes it once it reports itself disposed. A change of language reaches the menu
 * as an event and rewrites the rows.
 */
#include "ui/options/contextmenuguielement.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "resources/i18n.h"
#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "ui/options/ingameoptionsmenu.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"
#include "ui/yesnodlg.h"

#include <array>
#include <deque>
#include <string>

namespace Velkor::UI {

namespace {

constexpr float ROW_HEIGHT = 1.0f;
const std::array<std::string, 4> ROW_KEYS = {"main-menu.resume_game", "main-menu.options",
                                             "main-menu.back_to_main_menu", "main-menu.quit_to_desktop"};

} // namespace

struct ContextMenuGUIElementImpl : SubscribeTo<Event::LanguageChanged> {
  // Declared first because the frame and the row labels, built after it, already need it.
  GameContext* context;
  // Rows can be chosen only while it is empty, so it holds at most one.
  std::deque<std::unique_ptr<InputSourceAwareElement>> dialogs;
  WinBgElement frame;
  bool hidden = true;
  bool emitClose = false;
  ListElement list{0.0f, 1.5f};
  std::array<LabelListItem, 4> rows;

  ContextMenuGUIElementImpl(GameContext* context_, ContextMenuGUIElement* menu)
      : context(context_), frame(context_, -6.0f, 3.25f, 0.999f, 13, 7, BORDER),
        rows{LabelListItem(context_, t(ROW_KEYS[0]), ROW_HEIGHT), LabelListItem(context_, t(ROW_KEYS[1]), ROW_HEIGHT),
             LabelListItem(context_, t(ROW_KEYS[2]), ROW_HEIGHT), LabelListItem(context_, t(ROW_KEYS[3]), ROW_HEIGHT)} {
    context->events->subscribe<Event::LanguageChanged>(this);
    for (LabelListItem& row : rows) list.add(&row);
    // The menu is still being built at this point and its impl_ is not set, so the pointer may
    // only be stored here; hide() is called later, when the row is chosen.
    rows[0].onSelect([menu] { menu->hide(); });
    rows[1].onSelect([this] { dialogs.push_back(std::make_unique<InGameOptionsMenu>(context)); });
    rows[2].onSelect([this] {
      confirm("ui_dialog.yes_no.quit_to_main_menu", [this] { context->events->publish(Event::RestartGame{}); });
    });
    rows[3].onSelect([this] {
      confirm("ui_dialog.yes_no.quit_to_desktop", [this] { context->events->publish(Event::ExitGame{}); });
    });
  }

  // The subscription holds a pointer to this object, so it must end before the object goes.
  ~ContextMenuGUIElementImpl() override { context->events->unsubscribe<Event::LanguageChanged>(this); }

  std::string t(const std::string& key) const { return context->i18n->t(key); }

  // A no or a cancel publishes nothing.
  template <typename OnYes>
  void confirm(const std::string& question, OnYes onYes) {
    // The dialog stack takes only elements with raw input, so the question is wrapped in one that
    // ignores it.
    auto dialog = std::make_unique<SourceWrapper<YesNoDlg>>(context, t(question));
    // The answer comes long after confirm() has returned, so the action is copied into the
    // callback and not held by reference.
    dialog->element().onSelect([onYes](bool yes) {
      if (yes) onYes();
    });
    dialogs.push_back(std::move(dialog));
  }

  // An open question keeps its wording; the options menu translates its pages.
  void handle(const Event::LanguageChanged&) override {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].updateText(t(ROW_KEYS[i]));
    if (!dialogs.empty()) dialogs.back()->updateTexts();
  }

  void playCloseSound() const { context->audio->playSoundFx(Sounds::OPEN_CLOSE, 1.0f, true); }
};

ContextMenuGUIElement::ContextMenuGUIElement(GameContext* context)
    : impl_(std::make_unique<ContextMenuGUIElementImpl>(context, this)) {}

ContextMenuGUIElement::~ContextMenuGUIElement() = default;

// The rows come back only in the frame after a sub-dialog has gone.
void ContextMenuGUIElement::update(double dt) {
  auto& dialogs = impl_->dialogs;
  if (dialogs.empty()) {
    impl_->frame.update(dt);
    impl_->list.update(dt);
    return;
  }
  // A dialog is removed only here, after its own update has returned, and not in the key handler
  // that closes it, where it would be deleted while its code still runs.
  dialogs.back()->update(dt);
  if (!dialogs.back()->isDisposed()) return;
  dialogs.pop_back();
  if (!dialogs.empty()) dialogs.back()->updateTexts();
}

void ContextMenuGUIElement::actionKeyPressed(GuiAction action) {
  if (!impl_->dialogs.empty())
    impl_->dialogs.back()->actionKeyPressed(action);
  else if (action == GuiAction::Cancel)
    hide();
  else
    impl_->list.actionKeyPressed(action);
}

void ContextMenuGUIElement::actionKeyReleased(GuiAction action) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->actionKeyReleased(action);
  // The list gets the release even when a dialog is open: the ok press that opened the dialog went
  // to the list, which would otherwise never learn that the key is up.
  impl_->list.actionKeyReleased(action);
}

void ContextMenuGUIElement::show() {
  impl_->playCloseSound();
  impl_->hidden = false;
}

void ContextMenuGUIElement::hide() {
  impl_->playCloseSound();
  // Set before the event goes out, so that a handler of CloseMenu already finds the menu hidden.
  impl_->hidden = true;
  if (impl_->emitClose) impl_->context->events->publish(Event::CloseMenu{});
}

bool ContextMenuGUIElement::isHidden() { return impl_->hidden; }

// The rows work with menu actions alone, so raw input without an open dialog is dropped, here and
// in the five handlers below.
void ContextMenuGUIElement::onButtonPressed(JoystickInput button) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onButtonPressed(button);
}

void ContextMenuGUIElement::onButtonReleased(JoystickInput button) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onButtonReleased(button);
}

void ContextMenuGUIElement::onButtonRepeated(JoystickInput button) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onButtonRepeated(button);
}

void ContextMenuGUIElement::onKeyPressed(KeyInput key) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onKeyPressed(key);
}

void ContextMenuGUIElement::onKeyReleased(KeyInput key) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onKeyReleased(key);
}

void ContextMenuGUIElement::onKeyRepeated(KeyInput key) {
  if (!impl_->dialogs.empty()) impl_->dialogs.back()->onKeyRepeated(key);
}

bool ContextMenuGUIElement::hasFocus() const { return !impl_->dialogs.empty(); }

void ContextMenuGUIElement::shouldEmitCloseEvent(bool emit) { impl_->emitClose = emit; }

void ContextMenuGUIElement::updateStatic(double dt) { impl_->frame.update(dt); }

// Moves the window but not the rows, in keeping with updateStatic(), which draws the window alone.
void ContextMenuGUIElement::translate(float x, float y) { impl_->frame.translate(x, y); }

void ContextMenuGUIElement::translateOffset(float x, float y) { impl_->frame.translateOffset(x, y); }

} // namespace Velkor::UI
