#pragma once

#include <string>

// The events of the application frame: stage-switch requests and input-device notices.
// Each subsystem declares the events it publishes in a header of its own.
namespace Velkor::Event {

struct ExitGame {};
struct StartGame {
  int profile = 0;
};
struct RestartGame {};
struct DebugLoadLevel {
  std::string level;
};
struct AdjustTimeScale {
  double scale = 1.0;
};
struct GameOver {};
struct ShowEndCredits {};
struct ShowEnding {};
struct ShouldUpdate {
  bool update = true;
};
struct ReleaseInputKeys {};
struct ForcePauseGame {};
// Requests of scripts to the in-game stage.
struct StartCutscene {};
struct HideHud {};
struct ShowHud {};
// The pause menu was closed; the in-game stage closes the inventory screen around it.
struct CloseMenu {};
// The inventory menu's warp option: the player starts its warp to the checkpoint.
struct WarpToCheckpoint {};
// The language page switched the language; open screens translate their texts again.
struct LanguageChanged {};
// "KEYBOARD" or the gamepad's mapping name.
struct JoystickChanged {
  std::string device;
};

} // namespace Velkor::Event
