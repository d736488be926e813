#pragma once

#include "content/levelbuilder.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <array>
#include <string>

namespace Velkor::Sample {

// The puzzle room's objects (object type 6 by behaviour number).
inline const std::string HUE_BLOCK = "RESOURCES\\PUZZLES\\HUE-BLOCK";
inline const std::string FAKE_SPIKE = "RESOURCES\\PUZZLES\\FAKE-SPIKE";
// Force fields of behaviours 19, 20 and 21: a small square, a tall and a wide field.
inline const std::array<std::string, 3> FORCE_FIELDS = {"RESOURCES\\PUZZLES\\FORCE-FIELD-SMALL",
                                                        "RESOURCES\\PUZZLES\\FORCE-FIELD-TALL",
                                                        "RESOURCES\\PUZZLES\\FORCE-FIELD-WIDE"};
// A breakable block that hides a gem: on a dynamic body, so that once broken it no longer
// covers what it hid.
inline const std::string GEM_BLOCK = "RESOURCES\\PUZZLES\\GEM-BLOCK";
inline const std::string POISON_LOCK = "RESOURCES\\PUZZLES\\POISON-LOCK";
inline const std::string TIME_BLOCK_SWITCH = "RESOURCES\\PUZZLES\\TIME-BLOCK-SWITCH";
inline const std::string TIME_BLOCK = "RESOURCES\\PUZZLES\\TIME-BLOCK";
// Gems of behaviours 49 to 52, from the least to the most precious.
inline const std::array<std::string, 4> GEMS = {"RESOURCES\\INVENTORIAL\\GEM_GREEN", "RESOURCES\\INVENTORIAL\\GEM_BLUE",
                                                "RESOURCES\\INVENTORIAL\\GEM_RED", "RESOURCES\\INVENTORIAL\\GEM_PURPLE"};

inline const std::string PUZZLES_LEVEL = "duskspire/puzzles.level";
// The grid columns it spans, wall to wall.
inline constexpr int PUZZLES_LEFT = -24, PUZZLES_RIGHT = 48;
// Its room script, kept in the repository under content/scripts: it relays the time-block
// switches' announcements over their areas, lights and snuffs the puzzle torches the hue
// blocks count, and opens and closes the poison lock.
inline const std::string PUZZLES_SCRIPT = "scripts/rooms/puzzles.lua";

void AddPuzzlePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// The trigger puzzles of the room's left half (columns -23 to 23): time blocks and their
// switches on the left, gems (one under a breakable block) and force fields with different
// offsets round the player's landing place, hue blocks, fake spikes and the poison lock on
// the right.
void PlaceTriggerPuzzles(Content::LevelBuilder& room);

// A room three screens wide. Its right part (columns 25 to 47) is kept free for the
// hazards' placements, which join with one call beside PlaceTriggerPuzzles.
void WritePuzzlesRoom(const std::string& root);

} // namespace Velkor::Sample
