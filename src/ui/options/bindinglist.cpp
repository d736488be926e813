/*
 * Lists the game actions with the glyph of the input bound to each and lets the player pick one to
 * rebind. Ok on a row arms its BindingOption, whose next update turns it to listening; from then
 * on the page ignores menu actions until stopListening() is called. After a binding has been
 * saved, updateComponents() must run to lay out the glyphs, look for unbound actions and set the
 * label colours and the warning. The keyboard and gamepad pages differ only in title, glyph mode
 * and the lookup for unbound actions.
 */
#include "ui/options/bindinglist.h"

#include "core/config.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "resources/i18n.h"

#include <array>

namespace Velkor::UI {

namespace {

constexpr float DEPTH = 1.0f;
constexpr float BINDING_WIDTH = 1.0f;
// Used both as the height a binding reports and as the row height given to the list, so the two
// agree.
constexpr float ROW_HEIGHT = 1.5f;
constexpr float ROW_WIDTH = 15.5f;
constexpr float LIST_X = -6.0f;
constexpr float LIST_Y = 1.0f;
constexpr int VISIBLE_ROWS = 5;
constexpr int BAR_HEIGHT = 6;
constexpr float BLINK_SECONDS = 0.75;
const Color UNBOUND(248, 56, 0);
const Color LISTENING(0, 184, 0);

struct ActionRow {
  InputAction action;
  const char* markup;
  const char* label;
};

// The actions a player may rebind, in list order.
const std::array<ActionRow, 16> ACTION_ROWS = {{
    {InputAction::Left, "{input:left}", "main-menu.option.left"},
    {InputAction::Right, "{input:right}", "main-menu.option.right"},
    {InputAction::Up, "{input:up}", "main-menu.option.up"},
    {InputAction::Down, "{input:down}", "main-menu.option.down"},
    {InputAction::Pause, "{input:pause}", "main-menu.option.inventory"},
    {InputAction::Menu, "{input:menu}", "main-menu.option.map"},
    {InputAction::Jump, "{input:jump}", "main-menu.option.jump"},
    {InputAction::Block, "{input:block}", "main-menu.option.shield-block"},
    {InputAction::Fight, "{input:fight}", "main-menu.option.sword-attack"},
    {InputAction::Secondary, "{input:secondary}", "main-menu.option.secondary-item"},
    {InputAction::Movement, "{input:movement}", "main-menu.option.dash"},
    {InputAction::Magic, "{input:magic}", "main-menu.option.summon-soul"},
    {InputAction::Next, "{input:next}", "main-menu.option.next-weapon"},
    {InputAction::Prev, "{input:prev}", "main-menu.option.previous-weapon"},
    {InputAction::Minimap, "{input:minimap}", "main-menu.option.toggle-minimap"},
    {InputAction::Heal, "{input:heal}", "main-menu.option.healing-potion"},
}};

// Each test reads the saved bindings afresh.
std::unique_ptr<Config::Settings> SavedSettings() {
  return Config::Store(UserData::Path()).createWritableSettings();
}

} // namespace

BindingOption::BindingOption(GameContext* context, InputAction action, const std::string& markup,
                             InputRenderMode mode)
    : glyph_(context, Keys::Glyph::DEFAULT_FONT), action_(action), markup_(markup) {
  glyph_.setInputRenderMode(mode);
}

void BindingOption::update(double) {
  // Listening starts here and not in the key handler, so listening() is still false while the ok
  // press that armed the row is being handled. This test must come before the one for visibility:
  // an unbound row is invisible and could otherwise never be armed and given a key.
  if (requested_) {
    requested_ = false;
    listening_ = true;
    return;
  }
  if (listening_ || !visible_) return;
  glyph_.update(0.0);
}

void BindingOption::actionKeyPressed(GuiAction action) {
  // An ok while the row already listens does not arm it again; otherwise it would go back to
  // listening after the binding is done.
  if (action == GuiAction::Ok && !listening_) requested_ = true;
}

void BindingOption::actionKeyReleased(GuiAction) {}

float BindingOption::width() const { return BINDING_WIDTH; }

float BindingOption::height() const { return ROW_HEIGHT; }

void BindingOption::position(float x, float y) {
  x_ = x;
  y_ = y;
  updateComponents();
}

void BindingOption::stopListening() {
  requested_ = false;
  listening_ = false;
}

// The markup stays the same when a binding changes, so it has to be written again for the new
// glyph to show.
void BindingOption::updateComponents() { glyph_.write(markup_, x_, y_, DEPTH); }

InteractiveInputOption::InteractiveInputOption(GameContext* context, const std::string& label,
                                               BindingOption* binding)
    : InteractiveOption(context, label, binding, ROW_WIDTH), binding_(binding) {}

void InteractiveInputOption::update(double dt) {
  // Set anew in each update while the row listens, ahead of the base update that draws it. Nothing
  // here takes the green back afterwards; BaseInput::updateComponents() does that when it colours
  // all labels.
  if (binding_->listening()) {
    setLabelColor(LISTENING.red, LISTENING.green, LISTENING.blue);
    setSelected(false);
  }
  InteractiveOption::update(dt);
}

void LockableScrollList::actionKeyPressed(GuiAction action) {
  const BindingOption* binding = selectedBinding();
  if (binding != nullptr && binding->listening()) return;
  ScrollableListElement::actionKeyPressed(action);
}

BindingOption* LockableScrollList::selectedBinding() const {
  // Both casts give null for a null pointer or another type, so an empty selection or a row with a
  // different kind of option ends as null, and callers must test for it.
  const auto* row = dynamic_cast<const InteractiveOption*>(current());
  return row == nullptr ? nullptr : dynamic_cast<BindingOption*>(row->inner());
}

InputBindingSetter::InputBindingSetter(GameContext* context, const std::string& titleKey)
    : context_(context), title_(context, titleKey, 3.0f), bar_(context, BAR_HEIGHT),
      list_(LIST_X, LIST_Y, VISIBLE_ROWS, &bar_, ROW_HEIGHT) {
  bar_.setGridPosition(-8.0f, 1.0f);
}

void InputBindingSetter::update(double dt) {
  title_.update(dt);
  list_.update(dt);
}

void InputBindingSetter::actionKeyPressed(GuiAction action) {
  const BindingOption* binding = selectedBinding();
  if (binding != nullptr && binding->listening()) return;
  // The test for listening has just been made, so this calls the base list directly and skips the
  // same test in LockableScrollList.
  list_.ScrollableListElement::actionKeyPressed(action);
}

void InputBindingSetter::actionKeyReleased(GuiAction) {}

void InputBindingSetter::updateComponents() {
  for (InteractiveInputOption& row : rows_) row.binding()->updateComponents();
}

BaseInput::BaseInput(GameContext* context, const std::string& titleKey, InputRenderMode mode,
                     std::function<bool(InputAction)> unbound, bool inGame)
    : InputBindingSetter(context, titleKey), frame_(context, inGame, -9.0f, 4.25f, 19, 11),
      warning_(context, Keys::Glyph::SMALL_GUI_FONT), unbound_(std::move(unbound)) {
  warning_.style().color = UNBOUND;
  warning_.write("- " + context->i18n->t("main-menu.options.input.unmapped") + " -", 0.0f, 2.0f, DEPTH);
  warning_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  // The callback restarts its own timer, so the warning is shown for 0.75 seconds and hidden for
  // 0.75, a cycle of 1.5. Whether the timer runs at all is decided in updateComponents().
  timers_.registerTimer(blinkTimer_, BLINK_SECONDS, [this] {
    warning_.toggleVisibility();
    timers_.restart(blinkTimer_);
  });

  // The rows keep pointers into bindings_ and the list keeps pointers into rows_. Each vector is
  // therefore complete before addresses of its elements are taken; adding an element later could
  // move them and leave the pointers dangling.
  bindings_.reserve(ACTION_ROWS.size());
  for (const ActionRow& row : ACTION_ROWS) bindings_.emplace_back(context, row.action, row.markup, mode);
  rows_.reserve(ACTION_ROWS.size());
  for (size_t i = 0; i < ACTION_ROWS.size(); ++i)
    rows_.emplace_back(context, context->i18n->t(ACTION_ROWS[i].label), &bindings_[i]);
  for (InteractiveInputOption& row : rows_) list_.add(&row);
  updateComponents();
}

void BaseInput::update(double dt) {
  frame_.update(dt);
  warning_.update(dt);
  timers_.reduceTick(dt);
  InputBindingSetter::update(dt);
}

void BaseInput::updateComponents() {
  InputBindingSetter::updateComponents();
  int unbound = 0;
  for (InteractiveInputOption& row : rows_) {
    BindingOption* binding = row.binding();
    // The lookup reads the saved settings, so a new binding counts only once it is saved. It is
    // done for each of the 16 rows, which is why this method belongs after a change and not in
    // update().
    const bool missing = unbound_(binding->action());
    binding->setVisible(!missing);
    const Color& colour = missing ? UNBOUND : Color::White;
    row.setLabelColor(colour.red, colour.green, colour.blue);
    unbound += missing ? 1 : 0;
  }
  // With two unbound actions the warning shows and starts to blink. With none it is hidden and the
  // timer stopped as well, since the next toggle would bring it back.
  warning_.style().visible = unbound > 0;
  if (unbound > 0)
    timers_.restart(blinkTimer_);
  else
    timers_.disable(blinkTimer_);
}

// A result of -1 from the lookup is taken as no key for the action; the gamepad page reads its own
// lookup the same way.
KeyboardInput::KeyboardInput(GameContext* context, bool inGame)
    : BaseInput(context, "main-menu.options.input.keyboard", INPUT_KEYBOARD,
                [](InputAction action) { return SavedSettings()->reverseKeyboard(action) == -1; }, inGame) {}

GamepadInput::GamepadInput(GameContext* context, bool inGame)
    : BaseInput(context, "main-menu.options.input.gamepad", INPUT_LAST_GAMEPAD,
                [](InputAction action) { return SavedSettings()->reverseJoystick(action) == -1; }, inGame) {}

} // namespace Velkor::UI
