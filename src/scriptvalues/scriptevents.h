#pragma once

#include "core/events.h"

#include <cstdint>
#include <string>

namespace Velkor {

namespace Scripting {
class LuaMember;
}

// Door pair of a scripted room change.
struct GenericPortalData {
  std::string sourceId;
  std::string targetId;
  std::string source;
  std::string destination;
};

namespace Event {

// A named script message. data belongs to the sender and lives only while the
// event is published; a receiver that keeps it makes a deep copy.
struct ScriptEvent {
  std::string name;
  Scripting::LuaMember* data = nullptr;
};

// Raised by name from scripts (RestartGame and AdjustTimeScale belong to the application frame).
struct TrapTriggered {};
struct EnemyMassDestruction {};
struct FirstBossEncounterPhaseIn {};
struct FirstBossEncounterDisappear {};
struct FirstBossEncounterHide {};
struct FirstBossSwitchForm {};
struct BuildRoomDivider {};
struct TearDownRoomDivider {};
struct PlayerTriggered {};
struct PlayerPressedUp {};
struct DoorStartTransition {};
struct PlayerDied {};
struct ToggleReversePlatform {};
struct StartBossFight {};
struct EndBossFight {};
struct DisableCamSnaps {};
struct Transition {
  int which = 0;
};
struct ShowInventoryItem {
  int x = 0;
  int y = 0;
};
struct DoorPortalTransition {
  GenericPortalData data;
};
struct ReduceEnemyHud {
  int hitpoints = 0;
};
struct Scroll {
  float amount = 0.1f;
};
struct LowerContrastStep {
  float step = 0.1f;
};

// Published by the controller binding; a new room publishes UnlockMenu too.
struct LockMenu {};
struct UnlockMenu {};

// Published by the scene binding.
struct NewSceneLoaded {
  std::string level;
  float x = 0.0f;
  float y = 0.0f;
};
struct ShowNameBanner {};
struct ClearStatic {};

// Published by the service bindings.
struct QuakeOccured {
  enum Type : int32_t { SINE = 0, JITTER = 1 };
  float strength = 0.0f;
  double duration = 0.0;
  bool sound = false;
  Type model = SINE;
};
struct ToggleEffect {
  std::string name;
  bool enabled = false;
};
struct SetShaderParam {
  std::string name;
  float value = 0.0f;
};
struct SetSquareCurtain {
  float limit = 0.0f;
};

} // namespace Event
} // namespace Velkor
