/*
 * Checks how the overlay turns a device name into a glyph set and a button or key into a track
 * name. Each JoystickChanged event updates the active device, but only a gamepad also updates the
 * last gamepad, so prompts for a pad survive a switch to the keyboard.
 */
#include "render/inputoverlay.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

TEST(InputOverlay, ChoosesTheGlyphSetFromTheDeviceName) {
  struct Case {
    const char* device;
    const std::string& active;
    const std::string& lastGamepad;
  };
  // The word Switch alone is not enough to select the Switch set, and unmatched names, even an
  // empty one, fall back to Xbox. Matching minds the case: "keyboard" counts as a gamepad here,
  // while "KEYBOARD" in the next test does not.
  const Case cases[] = {
      {"Sony Computer Entertainment Wireless Controller", Keys::Glyph::OVERLAY_PS, Keys::Glyph::OVERLAY_PS},
      {"PS4 Controller", Keys::Glyph::OVERLAY_PS, Keys::Glyph::OVERLAY_PS},
      {"Nintendo Switch Pro Controller", Keys::Glyph::OVERLAY_SWITCH, Keys::Glyph::OVERLAY_SWITCH},
      {"Switch Controller", Keys::Glyph::OVERLAY_XBOX, Keys::Glyph::OVERLAY_XBOX},
      {"keyboard", Keys::Glyph::OVERLAY_XBOX, Keys::Glyph::OVERLAY_XBOX},
      {"", Keys::Glyph::OVERLAY_XBOX, Keys::Glyph::OVERLAY_XBOX},
  };
  for (const Case& c : cases) {
    InputOverlay overlay;
    overlay.handle(Event::JoystickChanged{c.device});
    EXPECT_EQ(overlay.resource(INPUT_ACTIVE_DEVICE), c.active) << c.device;
    EXPECT_EQ(overlay.resource(INPUT_LAST_GAMEPAD), c.lastGamepad) << c.device;
    EXPECT_FALSE(overlay.usingKeyboard());
  }
}

TEST(InputOverlay, TheKeyboardNeverBecomesTheLastGamepad) {
  InputOverlay overlay;
  EXPECT_EQ(overlay.glyphTrack(JoyA, KeyInput(65), INPUT_ACTIVE_DEVICE), "a");
  overlay.handle(Event::JoystickChanged{"PS3 Controller"});
  overlay.handle(Event::JoystickChanged{"KEYBOARD"});
  EXPECT_TRUE(overlay.usingKeyboard());
  EXPECT_EQ(overlay.resource(INPUT_ACTIVE_DEVICE), Keys::Glyph::OVERLAY_KEYBOARD);
  EXPECT_EQ(overlay.resource(INPUT_LAST_GAMEPAD), Keys::Glyph::OVERLAY_PS);
  EXPECT_EQ(overlay.resource(INPUT_KEYBOARD), Keys::Glyph::OVERLAY_KEYBOARD);
  EXPECT_EQ(overlay.glyphTrack(JoyB, KeyInput(66), INPUT_ACTIVE_DEVICE), "b");
  // Key 66 gives "b" one line earlier, so "x" proves that this slot uses the joystick button
  // although the keyboard is active.
  EXPECT_EQ(overlay.glyphTrack(JoyX, KeyInput(66), INPUT_LAST_GAMEPAD), "x");
}

TEST(InputOverlay, GlyphTracks) {
  const InputOverlay overlay;
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(320)), "num_0");
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(48)), "num_0");
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(301)), "xl_f12");
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(90)), "z");
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(335)), "default");
  EXPECT_EQ(overlay.keyboardGlyphTrack(KeyInput(347)), "default");
  // A named button with no picture of its own gives "default"; a value outside the enum gives
  // "unknown".
  EXPECT_EQ(overlay.joystickGlyphTrack(JoyGuide), "default");
  EXPECT_EQ(overlay.joystickGlyphTrack(JoystickInput(-1)), "unknown");
  EXPECT_EQ(overlay.joystickGlyphTrack(JoyRightTrigger), "rt");
}

} // namespace
} // namespace Velkor
