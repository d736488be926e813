#pragma once

#include <string>
#include <vector>

namespace Velkor::Sample {

// "lang/en-us.lang" and "lang/sv-se.lang" with the texts of the menus, the area and the quest.
void WriteLanguagePacks(const std::string& root);

// "data/config.json", "data/map.json" and "quests.json": one area and one room,
// the room a new profile starts in, and the main quest.
void WriteWorldData(const std::string& root);

// The lowest-numbered sound of the table that is music, which the sample rooms play.
int RoomMusic();
// The banners of the areas and of the default area: translation keys that also name the
// save-slot screen's backdrops.
std::vector<std::string> AreaBanners();

// The level file of that room: a floor of tiles, a few platforms and lanterns,
// two screens wide, in front of the dusk backdrop.
void WriteStartRoom(const std::string& root);

} // namespace Velkor::Sample
