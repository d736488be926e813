#pragma once

#include <cstdint>

namespace Velkor {

// A GLFW key code. A distinct type so that key and button overloads stay apart.
enum KeyInput : int32_t {};

// A gamepad button in GLFW gamepad order; the left stick reports like the d-pad.
enum JoystickInput : int32_t {
  JoyA = 0,
  JoyB = 1,
  JoyX = 2,
  JoyY = 3,
  JoyLeftBumper = 4,
  JoyRightBumper = 5,
  JoyBack = 6,
  JoyStart = 7,
  JoyGuide = 8,
  JoyLeftThumb = 9,
  JoyRightThumb = 10,
  JoyDpadUp = 11,
  JoyDpadRight = 12,
  JoyDpadDown = 13,
  JoyDpadLeft = 14,
  JoyLeftTrigger = 10000,
  JoyRightTrigger = 10001,
};

// Game actions; single values, never combined in a binding.
enum class InputAction : int32_t {
  Up = 0x1,
  Down = 0x2,
  Left = 0x4,
  Right = 0x8,
  Jump = 0x10,
  Block = 0x20,
  Pause = 0x40,
  Fight = 0x80,
  Secondary = 0x100,
  Ternary = 0x200,
  Menu = 0x1000,
  Screenshot = 0x2000,
  Heal = 0x4000,
  Prev = 0x8000,
  Next = 0x10000,
  Movement = 0x20000,
  Magic = 0x40000,
  Minimap = 0x80000,
  NotBound = 0x100000,
};

// Menu actions; the markup names them in lower case ("ok", "generic_1", ...).
enum class GuiAction : uint32_t {
  Up = 0x1,
  Down = 0x2,
  Left = 0x4,
  Right = 0x8,
  Ok = 0x10,
  Cancel = 0x20,
  Generic1 = 0x40,
  Generic2 = 0x80,
  L1 = 0x100,
  R1 = 0x200,
  L2 = 0x400,
  R2 = 0x800,
  Back = 0x1000,
  Start = 0x2000,
  Generic3 = 0x4000,
  Generic4 = 0x8000,
  Guide = 0x10000,
  None = 0x80000000,
};

} // namespace Velkor
