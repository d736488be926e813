#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"
#include "samplecontent/painter.h"
#include "samplecontent/sheet.h"

#include <functional>

#include <string>

namespace Velkor::Sample {

// The native creatures of the bestiary room (object type 6 by behaviour number).
inline const std::string BAT = "RESOURCES\\ENEMIES\\BAT";
inline const std::string RED_BAT = "RESOURCES\\ENEMIES\\RED-BAT";
inline const std::string ANEMONE = "RESOURCES\\ENEMIES\\ANEMONE";
inline const std::string JELLYFISH = "RESOURCES\\ENEMIES\\JELLYFISH";
inline const std::string FIRE_EYE_VERTICAL = "RESOURCES\\ENEMIES\\FIRE-EYE-VERTICAL";
inline const std::string FIRE_EYE_HORIZONTAL = "RESOURCES\\ENEMIES\\FIRE-EYE-HORIZONTAL";
inline const std::string FIRE_EYE_BOTH = "RESOURCES\\ENEMIES\\FIRE-EYE-BOTH";
inline const std::string PROJECTILE = "RESOURCES\\ENEMIES\\PROJECTILE";
inline const std::string BOSS_SPIKE = "RESOURCES\\ENEMIES\\BOSS-SPIKE";
inline const std::string ZOMBIE = "RESOURCES\\ENEMIES\\ZOMBIE";
inline const std::string LARVA = "RESOURCES\\ENEMIES\\LARVA";
inline const std::string BIRD = "RESOURCES\\ENEMIES\\BIRD";
inline const std::string POISON_DROP = "RESOURCES\\ENEMIES\\POISON-DROP";
// A scripted map object (type 38) that drips poison drops from the ceiling.
inline const std::string POISON_STALACTITE = "RESOURCES\\ENEMIES\\POISON-STALACTITE";
inline const std::string DRIP_SCRIPT = "scripts/entities/drip.lua";
// What the creatures spawn: the turrets' fireball, the larva's splatter and two bursts.
inline const std::string FIREBALL = "RESOURCES\\BONE-CHURCH\\FIREBALL-ROUND-32X32";
inline const std::string SPLATTER = "RESOURCES\\ENEMIES\\GRAVEYARD\\SPLATTER_GREEN_96X64";
inline const std::string EXPLOSION_FIRE = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_SPRITESHEET";
inline const std::string EXPLOSION_WATER = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_WATER";

inline const std::string BESTIARY_LEVEL = "duskspire/bestiary1.level";
// The grid columns it spans, wall to wall.
inline constexpr int BESTIARY_LEFT = -30, BESTIARY_RIGHT = 30;
// Its room script, kept in the repository under content/scripts: it raises and lowers the
// spikes and sends shots across.
inline const std::string BESTIARY_SCRIPT = "scripts/rooms/bestiary1.lua";

void AddBestiaryPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// Drawing the creature sheets, shared by the bestiary rooms.
void Disc(Painter& painter, double cx, double cy, double radius, const Rgba& colour);
// Appends a track of count frames drawn by draw(frame index within the track).
void AddTrack(Sheet& sheet, const std::string& name, int count, int fps, int width, int height,
              const std::function<void(Painter&, int)>& draw);
Sheet Frames(int width, int height);
// "dies": a puff of the colour that shrinks and sinks away.
void AddDies(Sheet& sheet, const Rgba& colour);
// A native creature's body: type 6 with the behaviour, passing through other bodies.
SurfaceProperty Creature(int32_t behaviour);

// A room five screens wide: a spike arena on the left with poison dripping into it, bats and
// red bats under the ceiling, a hidden zombie, birds round the player's place in the middle,
// a larva between two low walls, anemones and a jellyfish, and a closed chamber of fire-eye
// turrets on the right.
void WriteBestiaryRoom(const std::string& root);

} // namespace Velkor::Sample
