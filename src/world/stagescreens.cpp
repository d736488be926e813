#include "world/stagescreens.h"

namespace Velkor {

std::unique_ptr<HudScreen> StageScreens::hud(GameContext*, Player*) { return nullptr; }

std::unique_ptr<MiniMapScreen> StageScreens::miniMap(GameContext*, Player*) { return nullptr; }

std::unique_ptr<BigMapScreen> StageScreens::bigMap(GameContext*, Player*) { return nullptr; }

std::unique_ptr<InventoryScreen> StageScreens::inventory(GameContext*, Player*, UI::MessagePump*, BigMapScreen*) {
  return nullptr;
}

std::unique_ptr<CutsceneScreen> StageScreens::cutscene(GameContext*) { return nullptr; }

} // namespace Velkor
