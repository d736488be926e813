#pragma once

#include "content/langwriter.h"
#include "content/levelbuilder.h"
#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// Roots and their flames, an ice block, a magnet block, conduit orbs with their parts and
// the spark coil that bursts them, a spiked chain, and the contact hazards (damage and
// spike blocks, slime, a saw blade).
inline const std::string ROOTS = "RESOURCES\\DUSKSPIRE\\ROOTS";
inline const std::string ROOT_FLAMES = "RESOURCES\\SPECIAL\\LANTERN_FLAMES_16X16";
inline const std::string ICE_BLOCK = "RESOURCES\\DUSKSPIRE\\CRYSTAL-32X32";
inline const std::string ICE_PIECES = "RESOURCES\\DUSKSPIRE\\CRYSTAL-PARTS-16X16";
inline const std::string MAGNET_BLOCK = "RESOURCES\\DUSKSPIRE\\MAGNET-BLOCK";
inline const std::string CONDUIT_ORB = "RESOURCES\\DUSKSPIRE\\CONDUIT-MAGNET";
inline const std::string CONDUIT_PARTS = "RESOURCES\\DUSKSPIRE\\CONDUIT-MAGNET-PARTS";
// A scripted object in the floor whose body electrifies an orb that touches it.
inline const std::string SPARK_COIL = "RESOURCES\\DUSKSPIRE\\SPARK-COIL";
inline const std::string SPARK_COIL_SCRIPT = "scripts/entities/spark-coil.lua";
inline const std::string CHAIN_ANCHOR = "RESOURCES\\POISON-PAVILION\\BALL-CHAIN\\ANCHOR";
inline const std::string CHAIN_LINK = "RESOURCES\\POISON-PAVILION\\BALL-CHAIN\\LINK";
inline const std::string SPIKE_BALL = "RESOURCES\\POISON-PAVILION\\BALL-CHAIN\\SPIKE-BALL";
inline const std::string DAMAGE_BLOCK = "RESOURCES\\DUSKSPIRE\\DAMAGE-BLOCK";
inline const std::string SPIKE_BLOCK = "RESOURCES\\DUSKSPIRE\\SPIKE-BLOCK";
inline const std::string SLIME = "RESOURCES\\DUSKSPIRE\\SLIME";
inline const std::string SAW_BLADE = "RESOURCES\\DUSKSPIRE\\SAW-BLADE";

// A room of its own for these until they join the puzzle room.
inline const std::string HAZARDS_LEVEL = "duskspire/hazards.level";
// The grid columns it spans, wall to wall.
inline constexpr int HAZARDS_LEFT = -24, HAZARDS_RIGHT = 24;
// Its room script, kept under content/scripts: it hands over the items and, once the room
// runs, starts the orbs' boss fight with its meter "boss.conduit", which it ends when the
// last orb has burst.
inline const std::string HAZARDS_SCRIPT = "scripts/rooms/hazards.lua";

void AddHazardPuzzlePictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// Places, on a floor whose top is at row floorTop, from column left rightwards over 44
// columns and 8 rows up: three roots two cells apart for the lantern, an ice block for the
// wand's bolt, a magnet block and two conduit orbs for the magnet with the spark coil
// between the orbs, an anchor of length 5, a saw blade on a loop of guides, and a damage
// zone, a spike block and slime.
void PlaceHazardPuzzles(Content::LevelBuilder& room, float left, float floorTop);

// The name of the orb's boss meter, "boss.conduit", in both languages.
void AddHazardPuzzleTexts(Content::LanguageRows& english, Content::LanguageRows& swedish);

// The room that holds them, with its script.
void WriteHazardsRoom(const std::string& root);

} // namespace Velkor::Sample
