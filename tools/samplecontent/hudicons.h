#pragma once

#include "samplecontent/painter.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Velkor::Sample {

// Icons of the HUD icon sheet: a track name and how its 16 x 16 frame is drawn.
using IconDrawings = std::vector<std::pair<std::string, std::function<void(Painter&)>>>;

// The HUD's own icons: hearts full and half ("heart_0", "heart_1"), temporary
// hearts
// ("heart_2", "heart_3"), the empty container, the coin, a heart as "default",
// and the bottle refilling over its cooldown ("bottle_cd_0" to "bottle_cd_5").
void AddHudIcons(IconDrawings& icons);

}  // namespace Velkor::Sample
