/*
 * Keeps one settings record in memory for the whole process and lets Settings views read and
 * change it. The first createWritableSettings loads the record; a change then goes into it, is
 * written to the folder, and is announced through the root store so that registered views rebuild
 * their action-to-input indexes. A failed write sets the root's unsaved flag, which the next
 * successful write clears. ConfigureDefault has to run before the first view for its defaults to
 * reach that load.
 */
#include "core/config.h"

#include "core/configfile.h"
#include "core/logger.h"

#include <exception>

namespace Velkor::Config {

SettingsContext GenerateDefaultSettings() {
  SettingsContext defaults;
  // In field order: 1920 by 1080, contrast 50, fullscreen on, vsync off.
  defaults.windowParams = {1920, 1080, 50, true, false};
  // Master 100, music 50, effects 60.
  defaults.audioParams = {100, 50, 60};
  defaults.gameplayParams = {true, Intl::DEFAULT_LANG};
  defaults.joystickBindings = {
      {JoyDpadUp, InputAction::Up},           {JoyDpadDown, InputAction::Down},
      {JoyDpadLeft, InputAction::Left},       {JoyDpadRight, InputAction::Right},
      {JoyA, InputAction::Jump},              {JoyB, InputAction::Block},
      {JoyStart, InputAction::Pause},         {JoyX, InputAction::Fight},
      {JoyY, InputAction::Secondary},         {JoyBack, InputAction::Menu},
      {JoyRightThumb, InputAction::Heal},     {JoyLeftBumper, InputAction::Prev},
      {JoyRightBumper, InputAction::Next},    {JoyLeftTrigger, InputAction::Movement},
      {JoyRightTrigger, InputAction::Magic},  {JoyLeftThumb, InputAction::Minimap},
  };
  // GLFW key codes.
  defaults.keyboardBindings = {
      {KeyInput(265), InputAction::Up},       {KeyInput(264), InputAction::Down},
      {KeyInput(263), InputAction::Left},     {KeyInput(262), InputAction::Right},
      {KeyInput(32), InputAction::Jump},      {KeyInput(340), InputAction::Block},
      {KeyInput(257), InputAction::Pause},    {KeyInput(341), InputAction::Fight},
      {KeyInput(342), InputAction::Secondary}, {KeyInput(256), InputAction::Menu},
      {KeyInput(72), InputAction::Heal},      {KeyInput(266), InputAction::Prev},
      {KeyInput(267), InputAction::Next},     {KeyInput(88), InputAction::Movement},
      {KeyInput(90), InputAction::Magic},     {KeyInput(77), InputAction::Minimap},
  };
  return defaults;
}

namespace {

template <typename Input>
InputAction lookUp(const std::unordered_map<Input, InputAction>& bindings, Input input) {
  const auto it = bindings.find(input);
  return it == bindings.end() ? InputAction::NotBound : it->second;
}

template <typename Input>
Input reverseLookUp(const std::unordered_map<InputAction, Input>& index, InputAction action) {
  const auto it = index.find(action);
  return it == index.end() ? Input(-1) : it->second;
}

// The first input met keeps an action.
template <typename Input>
void buildReverse(const std::unordered_map<Input, InputAction>& bindings,
                  std::unordered_map<InputAction, Input>& index) {
  // Cleared first, so an action that lost its input does not keep the old one. The order of the
  // walk is the hash map's, so with two keys on one action either may be the one reported.
  index.clear();
  for (const auto& [input, action] : bindings) index.emplace(action, input);
}

} // namespace

// Borrows context and root, which must both outlive the view. The index is built here because
// notify comes only with a later change.
Settings::Settings(SettingsContext* context, RootStore* root, std::wstring folder)
    : context_(context), root_(root), folder_(std::move(folder)) {
  root_->add(this);
  updateReverseBindingIndex();
}

// Unregisters the view so that a later notifyAll does not reach a destroyed object.
Settings::~Settings() { root_->remove(this); }

void Settings::notify() { updateReverseBindingIndex(); }

void Settings::updateReverseBindingIndex() {
  buildReverse(context_->joystickBindings, reverseJoystick_);
  buildReverse(context_->keyboardBindings, reverseKeyboard_);
}

InputAction Settings::binding(KeyInput key) const { return lookUp(context_->keyboardBindings, key); }
InputAction Settings::binding(JoystickInput button) const { return lookUp(context_->joystickBindings, button); }
KeyInput Settings::reverseKeyboard(InputAction action) const { return reverseLookUp(reverseKeyboard_, action); }
JoystickInput Settings::reverseJoystick(InputAction action) const { return reverseLookUp(reverseJoystick_, action); }

void Settings::saveWindowParams(const WindowParams& params) {
  context_->windowParams = params;
  save();
}

void Settings::saveAudioParams(const AudioParams& params) {
  context_->audioParams = params;
  save();
}

void Settings::saveGameplayParams(const GameplayParams& params) {
  context_->gameplayParams = params;
  save();
}

void Settings::setBinding(KeyInput key, InputAction action) {
  context_->keyboardBindings[key] = action;
  save();
}

void Settings::setBinding(JoystickInput button, InputAction action) {
  context_->joystickBindings[button] = action;
  save();
}

// Clearing a key that has no binding leaves the record as it was, but still writes and notifies.
void Settings::clearBinding(KeyInput key) {
  context_->keyboardBindings.erase(key);
  save();
}

void Settings::clearBinding(JoystickInput button) {
  context_->joystickBindings.erase(button);
  save();
}

// When SaveContext throws, the unsaved flag keeps its value and no view is told.
void Settings::flush() const {
  SaveContext(*context_, folder_);
  root_->unsaved = false;
  root_->notifyAll();
}

// A full or read-only folder must not end the game: the change holds in memory and
// is written with the next one, or at shutdown.
bool Settings::write() const {
  try {
    SaveContext(*context_, folder_);
    // Reached only when SaveContext returned, so a failed write never clears the flag.
    root_->unsaved = false;
    return true;
  } catch (const std::exception& e) {
    root_->unsaved = true;
    Log::Write(Log::warn, std::string("Failed to write settings: ") + e.what());
    return false;
  }
}

// Views are told even when the write failed, because the record in memory has already changed; the
// failure lives on in the unsaved flag.
void Settings::save() const {
  write();
  root_->notifyAll();
}

// Does not notify: the views were already told when the change was made.
void Settings::writeUnsaved() const {
  if (root_->unsaved) write();
}

SettingsContext Store::DefaultContext;
std::unique_ptr<SettingsContext> Store::CurrentContextPtr;
RootStore Store::Root;

Store::Store(const std::wstring& folder) : folder_(folder) {}

std::unique_ptr<Settings> Store::createWritableSettings() const {
  // Three cases: no record yet, so load it; a record with nothing owed, so only see that the file
  // exists; a record with unsaved changes, where the file is left to the next write.
  if (!CurrentContextPtr) {
    WriteDefaultConfigIfMissing(DefaultContext, folder_);
    // Installed only once read, so a failed read leaves the next view to try again.
    CurrentContextPtr = std::make_unique<SettingsContext>(LoadContext(DefaultContext, folder_));
  } else if (!Root.unsaved) {
    // The record is in memory: a file that went missing and cannot be written again is
    // owed, like a change, and tried once more with the next write.
    try {
      WriteDefaultConfigIfMissing(DefaultContext, folder_);
    } catch (const std::exception& e) {
      Root.unsaved = true;
      Log::Write(Log::warn, std::string("Failed to write settings: ") + e.what());
    }
  }
  // The view gets a plain pointer while CurrentContextPtr keeps ownership, so resetting that
  // pointer would leave a living view dangling.
  return std::make_unique<Settings>(CurrentContextPtr.get(), &Root, folder_);
}

void Store::ConfigureDefault(const SettingsContext& defaults) { DefaultContext = defaults; }

// An unsaved change is dropped along with the record, so writeUnsaved has to be called through a
// view beforehand to keep it.
void Store::DestroyCurrentContext() {
  CurrentContextPtr.reset();
  Root.unsaved = false;
}

} // namespace Velkor::Config
