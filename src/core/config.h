#pragma once

#include "core/inputtypes.h"
#include "core/language.h"
#include "core/observer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>


namespace Velkor::Config {

// Field names are the keys of "config.json". A fresh record holds zeros; the
// defaults come only from GenerateDefaultSettings.
struct WindowParams {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Contrast = 0;
  bool Fullscreen = false;
  bool VSync = false;
};

struct AudioParams {
  int32_t MasterVolume = 0;
  int32_t MusicVolume = 0;
  int32_t FxVolume = 0;
};

struct GameplayParams {
  bool ShowMiniMap = true;
  std::string Lang;
};

using JoystickBindings = std::unordered_map<JoystickInput, InputAction>;
using KeyboardBindings = std::unordered_map<KeyInput, InputAction>;

// The whole settings record. An input holds at most one action; an action may be
// held by several inputs of one device.
struct SettingsContext {
  WindowParams windowParams;
  AudioParams audioParams;
  GameplayParams gameplayParams;
  JoystickBindings joystickBindings;
  KeyboardBindings keyboardBindings;
};

SettingsContext GenerateDefaultSettings();

class RootStore : public Pattern::Observable<> {
public:
  // The record holds a change that has not reached "config.json" yet.
  bool unsaved = false;
};

// One view on the process's shared settings record. Every change is written to
// "config.json" at once and then every live view is told. A change whose write fails
// is logged and kept in memory; the next write takes it along. Must not outlive the
// record.
class Settings : public Pattern::Observer<> {
public:
  Settings(SettingsContext* context, RootStore* root, std::wstring folder);
  ~Settings() override;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Rebuilds this view's reverse binding index.
  void notify() override;

  WindowParams windowParams() const { return context_->windowParams; }
  AudioParams audioParams() const { return context_->audioParams; }
  GameplayParams gameplayParams() const { return context_->gameplayParams; }

  // InputAction::NotBound when the input has no action.
  InputAction binding(KeyInput key) const;
  InputAction binding(JoystickInput button) const;
  // An input bound to the action, or -1 when none is.
  KeyInput reverseKeyboard(InputAction action) const;
  JoystickInput reverseJoystick(InputAction action) const;

  void saveWindowParams(const WindowParams& params);
  void saveAudioParams(const AudioParams& params);
  void saveGameplayParams(const GameplayParams& params);
  // Overwrites the input's action; other inputs bound to the action keep it.
  void setBinding(KeyInput key, InputAction action);
  void setBinding(JoystickInput button, InputAction action);
  void clearBinding(KeyInput key);
  void clearBinding(JoystickInput button);
  // Writes and notifies without a change; file errors pass out.
  void flush() const;
  // True while a change has not reached the file.
  bool unsaved() const { return root_->unsaved; }
  // Writes the record when a change has not reached the file; a failure is logged.
  void writeUnsaved() const;

private:
  void updateReverseBindingIndex();
  // Writes what a change made; a failure is logged and leaves the record unsaved.
  void save() const;
  bool write() const;

  std::unordered_map<InputAction, JoystickInput> reverseJoystick_;
  std::unordered_map<InputAction, KeyInput> reverseKeyboard_;
  SettingsContext* context_;
  RootStore* root_;
  std::wstring folder_;
};

// Hands out settings views on the per-user folder. The record is read from the
// folder's "config.json" when the first view of the process is made.
class Store {
public:
  explicit Store(const std::wstring& folder);

  // File errors of the first view pass out as exceptions; later views share the record
  // in memory, and a failed write of a missing file only leaves it unsaved.
  std::unique_ptr<Settings> createWritableSettings() const;

  static void ConfigureDefault(const SettingsContext& defaults);
  // Makes the next view read the file again. Only while no view exists.
  static void DestroyCurrentContext();

  static SettingsContext DefaultContext;
  static std::unique_ptr<SettingsContext> CurrentContextPtr;
  static RootStore Root;

private:
  std::wstring folder_;
};

} // namespace Velkor::Config
