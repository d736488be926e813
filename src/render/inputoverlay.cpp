/*
 * Chooses the button glyphs that on-screen texts show. A device-change event updates the active
 * glyph set and, for gamepads, the remembered one; resource() and glyphTrack() then read that
 * state without changing it. Call both with the same mode, because a track name belongs to the
 * kind of device whose set resource() returned.
 */
#include "render/inputoverlay.h"

#include "resources/capitalization.h"

#include <unordered_map>

namespace Velkor {

namespace Keys::Glyph {
const std::string OVERLAY_XBOX = "RESOURCES\\INPUT\\CONTROLLEROVERLAY_XBOX";
const std::string OVERLAY_PS = "RESOURCES\\INPUT\\CONTROLLEROVERLAY_PS";
const std::string OVERLAY_SWITCH = "RESOURCES\\INPUT\\CONTROLLEROVERLAY_SWITCH";
const std::string OVERLAY_KEYBOARD = "RESOURCES\\INPUT\\CONTROLLEROVERLAY_KEYBOARD";
const std::string DEFAULT_FONT = "RESOURCES\\FONT\\DEFAULT";
const std::string SMALL_GUI_FONT = "RESOURCES\\FONT\\SMALL-GUI";
} // namespace Keys::Glyph

namespace {

const std::string KEYBOARD_DEVICE = "KEYBOARD";
const std::string DEFAULT_TRACK = "default";

// Button 8 has no entry, so it shows the default track, while -1 has a track of its own.
const std::unordered_map<int32_t, std::string> JOYSTICK_TRACKS = {
    {0, "a"},           {1, "b"},           {2, "x"},     {3, "y"},      {4, "lb"},     {5, "rb"},
    {6, "back"},        {7, "start"},       {9, "stick_left"},           {10, "stick_right"},
    {11, "up"},         {12, "right"},      {13, "down"}, {14, "left"},  {10000, "lt"}, {10001, "rt"},
    {-1, "unknown"},
};

// Keys are GLFW key codes. Keypad operators reuse the main keys' tracks, so 330 and 44 both give
// comma; a code without an entry, such as 335, falls back to the default track in Lookup().
std::unordered_map<int32_t, std::string> BuildKeyboardTracks() {
  std::unordered_map<int32_t, std::string> tracks = {
      {32, "xl_space"},       {39, "apostrophe"},     {42, "multiply"},       {43, "plus"},
      {44, "comma"},          {45, "minus"},          {46, "period"},         {47, "divide"},
      {59, "semi"},           {61, "equals"},         {91, "l_bracket"},      {92, "backslash"},
      {93, "r_bracket"},      {96, "grave_accent"},   {256, "xl_esc"},        {257, "xl_enter"},
      {258, "xl_tab"},        {259, "xl_backspace"},  {260, "xl_ins"},        {261, "xl_delete"},
      {262, "arr_right"},     {263, "arr_left"},      {264, "arr_down"},      {265, "arr_up"},
      {266, "xl_pgup"},       {267, "xl_pgdn"},       {268, "xl_home"},       {269, "xl_end"},
      {280, "xl_caps_lock"},  {281, "xl_scroll_lock"}, {282, "xl_num_lock"},  {283, "xl_print_screen"},
      {284, "xl_pause"},      {330, "comma"},         {331, "divide"},        {332, "multiply"},
      {333, "minus"},         {334, "plus"},          {336, "equals"},        {340, "xl_lshift"},
      {341, "xl_lctrl"},      {342, "xl_alt"},        {343, "xl_cmd"},        {344, "xl_rshift"},
      {345, "xl_rctrl"},      {346, "xl_altgr"},
  };
  for (int i = 0; i < 26; ++i) tracks[65 + i] = std::string(1, static_cast<char>('a' + i));
  // The digit row and the keypad share tracks: 53 and 325 both give num_5.
  for (int i = 0; i < 10; ++i) {
    tracks[48 + i] = "num_" + std::to_string(i);
    tracks[320 + i] = "num_" + std::to_string(i);
  }
  for (int i = 0; i < 12; ++i) tracks[290 + i] = "xl_f" + std::to_string(i + 1);
  return tracks;
}

const std::unordered_map<int32_t, std::string> KEYBOARD_TRACKS = BuildKeyboardTracks();

const std::string& Lookup(const std::unordered_map<int32_t, std::string>& table, int32_t input) {
  const auto it = table.find(input);
  return it == table.end() ? DEFAULT_TRACK : it->second;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

} // namespace

// The constructor copies OVERLAY_XBOX, and statics of one source file are initialised top to
// bottom, so this must stay below the glyph names.
InputOverlay OverlayManager::overlay;

InputOverlay* OverlayManager::instance() {
  return &overlay;
}

InputOverlay::InputOverlay() : activeGlyphs_(Keys::Glyph::OVERLAY_XBOX), lastGamepadGlyphs_(Keys::Glyph::OVERLAY_XBOX) {}

void InputOverlay::initialize(EventAggregator* events) {
  events_ = events;
  events_->subscribe<Event::JoystickChanged>(this);
}

void InputOverlay::handle(const Event::JoystickChanged& event) {
  activeDevice_ = event.device;
  const std::string lower = LowerAscii(event.device);

  // Only the exact name KEYBOARD selects the keyboard. Other names are matched in lower case, so
  // "Sony Controller" gives the PS set; "Switch" alone lacks "nintendo" and gets the Xbox set, as
  // does an empty or unknown name.
  if (event.device == KEYBOARD_DEVICE)
    activeGlyphs_ = Keys::Glyph::OVERLAY_KEYBOARD;
  else if (Contains(lower, "ps3") || Contains(lower, "ps4") || Contains(lower, "sony") || Contains(lower, "playstation"))
    activeGlyphs_ = Keys::Glyph::OVERLAY_PS;
  else if (Contains(lower, "nintendo") && Contains(lower, "switch"))
    activeGlyphs_ = Keys::Glyph::OVERLAY_SWITCH;
  else
    activeGlyphs_ = Keys::Glyph::OVERLAY_XBOX;

  // A keyboard event leaves the remembered set alone, so INPUT_LAST_GAMEPAD keeps naming the pad
  // used before it.
  if (event.device != KEYBOARD_DEVICE) lastGamepadGlyphs_ = activeGlyphs_;
}

bool InputOverlay::usingKeyboard() const {
  return activeDevice_ == KEYBOARD_DEVICE;
}

// Two of the results refer to members, so their text changes with a later device event.
const std::string& InputOverlay::resource(InputRenderMode mode) const {
  if (mode == INPUT_LAST_GAMEPAD) return lastGamepadGlyphs_;
  if (mode == INPUT_KEYBOARD) return Keys::Glyph::OVERLAY_KEYBOARD;
  return activeGlyphs_;
}

// INPUT_LAST_GAMEPAD gives button glyphs even while the keyboard is active, and INPUT_KEYBOARD
// gives key glyphs even while a gamepad is.
std::string InputOverlay::glyphTrack(JoystickInput button, KeyInput key, InputRenderMode mode) const {
  if (mode == INPUT_LAST_GAMEPAD) return joystickGlyphTrack(button);
  if (mode == INPUT_KEYBOARD || usingKeyboard()) return keyboardGlyphTrack(key);
  return joystickGlyphTrack(button);
}

std::string InputOverlay::joystickGlyphTrack(JoystickInput button) const {
  return Lookup(JOYSTICK_TRACKS, button);
}

std::string InputOverlay::keyboardGlyphTrack(KeyInput key) const {
  return Lookup(KEYBOARD_TRACKS, key);
}

} // namespace Velkor
