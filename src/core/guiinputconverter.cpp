/*
 * Translates keys and gamepad buttons to menu actions and back. Two constant tables shared by all
 * converters answer the forward direction; the constructor inverts them into maps of its own for
 * the way back. The inversion is exact because no action occurs twice within a table. An added
 * entry that reuses an action would leave the reverse result to the table's iteration order.
 */
#include "core/guiinputconverter.h"

namespace Velkor {

namespace {

// Built on first use rather than as namespace-scope objects, so a converter made
// during another file's static initialisation still sees full tables.
const std::unordered_map<KeyInput, GuiAction>& staticKeyBindings() {
  // GLFW key codes.
  static const std::unordered_map<KeyInput, GuiAction> STATIC_KEY_BINDINGS = {
      {KeyInput(32), GuiAction::Ok},        {KeyInput(256), GuiAction::Cancel},
      {KeyInput(259), GuiAction::Generic1}, {KeyInput(258), GuiAction::Generic2},
      {KeyInput(266), GuiAction::L1},       {KeyInput(267), GuiAction::R1},
      {KeyInput(68), GuiAction::Back},      {KeyInput(257), GuiAction::Start},
      {KeyInput(81), GuiAction::Generic3},  {KeyInput(87), GuiAction::Generic4},
      {KeyInput(265), GuiAction::Up},       {KeyInput(262), GuiAction::Right},
      {KeyInput(264), GuiAction::Down},     {KeyInput(263), GuiAction::Left},
      {KeyInput(268), GuiAction::L2},       {KeyInput(269), GuiAction::R2},
  };
  return STATIC_KEY_BINDINGS;
}

// Holds the actions of the key table plus Guide, so reverseJoystick finds a button for Guide while
// reverseKeyboard throws.
const std::unordered_map<JoystickInput, GuiAction>& staticJoyBindings() {
  static const std::unordered_map<JoystickInput, GuiAction> STATIC_JOY_BINDINGS = {
      {JoyA, GuiAction::Ok},
      {JoyB, GuiAction::Cancel},
      {JoyX, GuiAction::Generic1},
      {JoyY, GuiAction::Generic2},
      {JoyLeftBumper, GuiAction::L1},
      {JoyRightBumper, GuiAction::R1},
      {JoyBack, GuiAction::Back},
      {JoyStart, GuiAction::Start},
      {JoyGuide, GuiAction::Guide},
      {JoyLeftThumb, GuiAction::Generic3},
      {JoyRightThumb, GuiAction::Generic4},
      {JoyDpadUp, GuiAction::Up},
      {JoyDpadRight, GuiAction::Right},
      {JoyDpadDown, GuiAction::Down},
      {JoyDpadLeft, GuiAction::Left},
      {JoyLeftTrigger, GuiAction::L2},
      {JoyRightTrigger, GuiAction::R2},
  };
  return STATIC_JOY_BINDINGS;
}

template <typename Input>
GuiAction lookUp(const std::unordered_map<Input, GuiAction>& table, Input input) {
  // Uses find because the table is const and shared: an unlisted input, such as key 65, yields
  // None and adds no entry.
  const auto it = table.find(input);
  return it == table.end() ? GuiAction::None : it->second;
}

} // namespace

GuiInputConverter::GuiInputConverter() {
  // Turns each pair around: JoyA to Ok becomes Ok to JoyA.
  for (const auto& [button, action] : staticJoyBindings()) reverseJoystick_[action] = button;
  for (const auto& [key, action] : staticKeyBindings()) reverseKeyboard_[action] = key;
}

GuiAction GuiInputConverter::convert(KeyInput key) const { return lookUp(staticKeyBindings(), key); }
GuiAction GuiInputConverter::convert(JoystickInput button) const { return lookUp(staticJoyBindings(), button); }
// None is in neither reverse map, so a result of convert must be checked for None before it is
// passed back here.
KeyInput GuiInputConverter::reverseKeyboard(GuiAction action) const { return reverseKeyboard_.at(action); }
JoystickInput GuiInputConverter::reverseJoystick(GuiAction action) const { return reverseJoystick_.at(action); }

} // namespace Velkor
