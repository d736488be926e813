#pragma once

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/inputtypes.h"

#include <cstdint>
#include <string>

namespace Velkor {

namespace Keys::Glyph {
extern const std::string OVERLAY_XBOX;
extern const std::string OVERLAY_PS;
extern const std::string OVERLAY_SWITCH;
extern const std::string OVERLAY_KEYBOARD;
extern const std::string DEFAULT_FONT;
extern const std::string SMALL_GUI_FONT;
} // namespace Keys::Glyph

// Which button glyphs texts show.
enum InputRenderMode : int32_t {
  INPUT_ACTIVE_DEVICE = 0,
  INPUT_LAST_GAMEPAD = 1,
  INPUT_KEYBOARD = 2,
};

// Follows the device used last and names the glyph set (a resource) and the glyph
// (a track of it) that stand for a key or button.
class InputOverlay : public SubscribeTo<Event::JoystickChanged> {
public:
  InputOverlay();

  void initialize(EventAggregator* events);
  void handle(const Event::JoystickChanged& event) override;

  bool usingKeyboard() const;
  const std::string& resource(InputRenderMode mode) const;
  std::string glyphTrack(JoystickInput button, KeyInput key, InputRenderMode mode) const;
  std::string joystickGlyphTrack(JoystickInput button) const;
  std::string keyboardGlyphTrack(KeyInput key) const;

private:
  EventAggregator* events_ = nullptr;
  std::string activeGlyphs_;
  std::string lastGamepadGlyphs_;
  std::string activeDevice_;
};

// Holds the process's one overlay.
class OverlayManager {
public:
  static InputOverlay* instance();

private:
  static InputOverlay overlay;
};

} // namespace Velkor
