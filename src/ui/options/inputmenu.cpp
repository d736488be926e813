/*
 * Shows a choice of two devices and, in its place, the binding page of the chosen one, and rebinds
 * an action from a raw press. Selecting a device builds its page and pushes it onto open; while
 * open is not empty, the page at its back gets the frame step and the menu actions instead of the
 * device list. Raw input takes another path: keyPressed and buttonPressed go through Bind to the
 * page of their own device, which changes something only when the selected row is listening.
 */
#include "ui/options/inputmenu.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "resources/i18n.h"
#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "ui/options/bindinglist.h"
#include "ui/options/optionspage.h"

#include <deque>

namespace Velkor::UI {

namespace {

constexpr float ROW_HEIGHT = 1.5f;
const std::string GAMEPAD_KEY = "main-menu.options.input.gamepad";
const std::string KEYBOARD_KEY = "main-menu.options.input.keyboard";

// The unnamed last parameter only picks the overload by its type, so Bind serves keys and buttons
// with one body.
KeyInput Reverse(const Config::Settings& settings, InputAction action, KeyInput) {
  return settings.reverseKeyboard(action);
}

JoystickInput Reverse(const Config::Settings& settings, InputAction action, JoystickInput) {
  return settings.reverseJoystick(action);
}

// The action's old input goes, so the action keeps only the new one; the new input
// leaves whatever action it had. Each of the two changes is written at once.
template <typename Input>
void Bind(InputBindingSetter* page, Input input) {
  // The page is null until its device has been opened for the first time.
  if (page == nullptr) return;
  BindingOption* binding = page->selectedBinding();
  if (binding == nullptr || !binding->listening()) return;
  const std::unique_ptr<Config::Settings> settings = Config::Store(UserData::Path()).createWritableSettings();
  const InputAction action = binding->action();
  // Clearing comes before setting so that pressing the input the action already has leaves it
  // bound; with the two steps swapped, that same input would be erased.
  settings->clearBinding(Reverse(*settings, action, input));
  settings->setBinding(input, action);
  binding->stopListening();
  page->updateComponents();
}

} // namespace

struct InputMenuImpl {
  bool disposed = false;
  GameContext* context;
  bool inGame;
  PageFrame frame;
  PageTitle title;
  // Pages are built on opening and live until the next opening of their device.
  std::deque<InputBindingSetter*> open;
  LabelListItem gamepadRow;
  LabelListItem keyboardRow;
  std::unique_ptr<GamepadInput> gamepadPage;
  std::unique_ptr<KeyboardInput> keyboardPage;
  ListElement devices{0.0f, 0.0f};

  InputMenuImpl(GameContext* context_, bool inGame_)
      : context(context_), inGame(inGame_), frame(context_, inGame_, -6.0f, 3.25f, 13, 7),
        title(context_, "main-menu.options.input.title", 2.0f),
        gamepadRow(context_, context_->i18n->t(GAMEPAD_KEY), ROW_HEIGHT),
        keyboardRow(context_, context_->i18n->t(KEYBOARD_KEY), ROW_HEIGHT) {
    devices.add(&gamepadRow);
    devices.add(&keyboardRow);
    gamepadRow.onSelect([this] {
      // The assignment destroys the page of the previous visit. No pointer to it is left in open,
      // since the device rows get actions only while open is empty.
      gamepadPage = std::make_unique<GamepadInput>(context, inGame);
      open.push_back(gamepadPage.get());
    });
    keyboardRow.onSelect([this] {
      keyboardPage = std::make_unique<KeyboardInput>(context, inGame);
      open.push_back(keyboardPage.get());
    });
  }

  // Needs a page in open, as back() on an empty deque is undefined; actionKeyPressed returns
  // before this call in that case.
  bool listening() const {
    const BindingOption* binding = open.back()->selectedBinding();
    return binding != nullptr && binding->listening();
  }
};

InputMenu::InputMenu(GameContext* context, bool inGame) : impl_(std::make_unique<InputMenuImpl>(context, inGame)) {}

InputMenu::~InputMenu() = default;

void InputMenu::update(double dt) {
  if (!impl_->open.empty()) {
    impl_->open.back()->update(dt);
    return;
  }
  impl_->frame.update(dt);
  impl_->title.update(dt);
  impl_->devices.update(dt);
}

void InputMenu::actionKeyPressed(GuiAction action) {
  InputMenuImpl& m = *impl_;
  if (m.open.empty()) {
    if (action == GuiAction::Cancel)
      m.disposed = true;
    else
      m.devices.actionKeyPressed(action);
    return;
  }
  // Only a key or button ends a wait.
  if (m.listening()) return;
  // Cancel steps back one level, here from the binding page to the device list. Only a further
  // cancel there sets disposed, which brings back the top page of the options menu.
  if (action == GuiAction::Cancel)
    m.open.pop_back();
  else
    m.open.back()->actionKeyPressed(action);
}

void InputMenu::actionKeyReleased(GuiAction) {}

void InputMenu::updateTexts() {
  impl_->title.updateText();
  impl_->gamepadRow.updateText(impl_->context->i18n->t(GAMEPAD_KEY));
  impl_->keyboardRow.updateText(impl_->context->i18n->t(KEYBOARD_KEY));
}

bool InputMenu::isBlocking() const { return true; }

bool InputMenu::isDisposed() const { return impl_->disposed; }

void InputMenu::resetUI() { impl_->disposed = false; }

void InputMenu::keyPressed(KeyInput key) { Bind(impl_->keyboardPage.get(), key); }

void InputMenu::buttonPressed(JoystickInput button) { Bind(impl_->gamepadPage.get(), button); }

} // namespace Velkor::UI
