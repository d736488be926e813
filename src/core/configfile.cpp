/*
 * Stores the settings record as one JSON file and reads it back, with a Boost property tree in
 * between. Saving and loading spell out the same dotted key paths, so a path changed on one side
 * has to change on the other. Loading fills gaps among the scalars from a defaults record but
 * checks no ranges. The window size is checked by a separate call, which edits the record in
 * memory and leaves writing it to the caller.
 */
#include "core/configfile.h"

#include "core/jsonio.h"
#include "core/logger.h"
#include "core/utf8.h"

#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>

namespace Velkor::Config {

const std::string DEFAULT_CONFIG = "config.json";
// Each dot is one object level: Width inside WindowParams inside Context. Save, load and the size
// warning share these two keys, so the warning names the setting just as the file does.
const std::string WIDTH_KEY = "Context.WindowParams.Width";
const std::string HEIGHT_KEY = "Context.WindowParams.Height";

namespace {

using boost::property_tree::ptree;

const std::string JOYSTICK_KEY = "Context.InputBindings.Joystick";
const std::string KEYBOARD_KEY = "Context.InputBindings.Keyboard";

std::string configPath(const std::wstring& folder) {
  return (boost::filesystem::path(Utf8::FromWide(folder)) / DEFAULT_CONFIG).string();
}

template <typename Input>
void putBindings(ptree& tree, const std::string& key, const std::unordered_map<Input, InputAction>& bindings) {
  // Key 32 bound to Jump (0x10) becomes the member "32" with the value 16. An empty map adds
  // nothing, not even the enclosing object, and readBindings takes that as no bindings.
  for (const auto& [input, action] : bindings)
    tree.add(key + "." + std::to_string(input), static_cast<int32_t>(action));
}

// The property tree's stream conversion: a decimal integer, or true/false/1/0, with
// nothing but white space around it. Anything else counts as missing.
template <typename T>
void readScalar(const ptree& tree, const std::string& key, T& field, const T& fallback) {
  field = tree.get_optional<T>(key).value_or(fallback);
}

// The first member for an input wins; a missing object means no bindings at all.
template <typename Input>
void readBindings(const ptree& tree, const std::string& key, std::unordered_map<Input, InputAction>& bindings) {
  // Refers into the tree instead of copying the object, so the tree has to outlive the loop.
  const auto object = tree.get_child_optional(key);
  if (!object) return;
  for (const auto& member : *object) {
    // Without a default, get_value throws on text that is not an integer, whereas readScalar falls
    // back. The number is not compared with the actions of the enumeration.
    const auto action = static_cast<InputAction>(member.second.get_value<int32_t>());
    // Leading blanks and a sign are accepted, anything after the digits ignored.
    const auto input = static_cast<Input>(std::stoi(member.first));
    // Names such as "32" and "+32" parse to the same input; emplace leaves the entry of the
    // earlier one in place.
    bindings.emplace(input, action);
  }
}

} // namespace

void SaveContext(const SettingsContext& record, const std::wstring& folder) {
  // Starts empty, so a member of the old file that is not put here does not survive a save. put
  // creates the objects along a dotted path as needed.
  ptree tree;
  const WindowParams& window = record.windowParams;
  tree.put("Context.WindowParams.Contrast", window.Contrast);
  tree.put(WIDTH_KEY, window.Width);
  tree.put(HEIGHT_KEY, window.Height);
  tree.put("Context.WindowParams.Fullscreen", window.Fullscreen);
  tree.put("Context.WindowParams.VSync", window.VSync);
  const AudioParams& audio = record.audioParams;
  tree.put("Context.AudioParams.MasterVolume", audio.MasterVolume);
  tree.put("Context.AudioParams.MusicVolume", audio.MusicVolume);
  tree.put("Context.AudioParams.FxVolume", audio.FxVolume);
  tree.put("Context.GameplayParams.ShowMiniMap", record.gameplayParams.ShowMiniMap);
  tree.put("Context.GameplayParams.Lang", record.gameplayParams.Lang);
  putBindings(tree, JOYSTICK_KEY, record.joystickBindings);
  putBindings(tree, KEYBOARD_KEY, record.keyboardBindings);
  Json::WriteFile(configPath(folder), tree);
}

SettingsContext LoadContext(const SettingsContext& defaults, const std::wstring& folder) {
  const ptree tree = Json::ReadFile(configPath(folder));
  SettingsContext record;
  WindowParams& window = record.windowParams;
  const WindowParams& defaultWindow = defaults.windowParams;
  readScalar(tree, "Context.WindowParams.Contrast", window.Contrast, defaultWindow.Contrast);
  readScalar(tree, WIDTH_KEY, window.Width, defaultWindow.Width);
  readScalar(tree, HEIGHT_KEY, window.Height, defaultWindow.Height);
  readScalar(tree, "Context.WindowParams.Fullscreen", window.Fullscreen, defaultWindow.Fullscreen);
  readScalar(tree, "Context.WindowParams.VSync", window.VSync, defaultWindow.VSync);
  AudioParams& audio = record.audioParams;
  const AudioParams& defaultAudio = defaults.audioParams;
  readScalar(tree, "Context.AudioParams.MasterVolume", audio.MasterVolume, defaultAudio.MasterVolume);
  readScalar(tree, "Context.AudioParams.MusicVolume", audio.MusicVolume, defaultAudio.MusicVolume);
  readScalar(tree, "Context.AudioParams.FxVolume", audio.FxVolume, defaultAudio.FxVolume);
  readScalar(tree, "Context.GameplayParams.ShowMiniMap", record.gameplayParams.ShowMiniMap,
             defaults.gameplayParams.ShowMiniMap);
  // The language is taken as it stands, an empty one included.
  record.gameplayParams.Lang =
      tree.get_optional<std::string>("Context.GameplayParams.Lang").value_or(defaults.gameplayParams.Lang);
  readBindings(tree, JOYSTICK_KEY, record.joystickBindings);
  readBindings(tree, KEYBOARD_KEY, record.keyboardBindings);
  return record;
}

namespace {

// Returns true only when it replaced the value. Both bounds count as inside: with 640 to 1920, 640
// stays and 639 becomes the fallback. The fallback itself goes in unchecked, so a caller that
// needs a size within range must pass one.
bool CorrectDimension(int32_t& value, int32_t fallback, int32_t low, int32_t high, const std::string& key) {
  if (value >= low && value <= high) return false;
  // Logged before the assignment, while value still holds the rejected number.
  Log::Write(Log::warn, key + " " + std::to_string(value) + " is outside the display's " + std::to_string(low) +
                            " to " + std::to_string(high) + "; using " + std::to_string(fallback));
  value = fallback;
  return true;
}

} // namespace

bool CorrectWindowSize(WindowParams& params, const WindowParams& fallback, const SizeRange& range) {
  // Both results are computed before the "or" below; joining the calls with || would skip the
  // height whenever the width had been put back.
  const bool width = CorrectDimension(params.Width, fallback.Width, range.minWidth, range.maxWidth, WIDTH_KEY);
  const bool height = CorrectDimension(params.Height, fallback.Height, range.minHeight, range.maxHeight, HEIGHT_KEY);
  return width || height;
}

void WriteDefaultConfigIfMissing(const SettingsContext& defaults, const std::wstring& folder) {
  // Looks at the file type only. An existing file stays as it is, even with members absent or
  // content that LoadContext will reject.
  if (!boost::filesystem::is_regular_file(configPath(folder))) SaveContext(defaults, folder);
}

} // namespace Velkor::Config
