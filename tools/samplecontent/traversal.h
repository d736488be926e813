#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <array>
#include <string>

namespace Velkor::Sample {

// The traversal grounds: every guide, platform track, ladder, water, wind, trap and story
// block of the engine in one generated room, with its pictures.
inline const std::string TRAVERSAL_LEVEL = "duskspire/traversal.level";
// The grid columns it spans, wall to wall.
inline constexpr int TRAVERSAL_LEFT = -12, TRAVERSAL_RIGHT = 112;
inline const std::string TRAVERSAL_SCRIPT = "scripts/rooms/traversal.lua";
inline const std::string TRIGGER_ZONE_SCRIPT = "scripts/entities/triggerzone.lua";
inline const std::string SPLASH_SCRIPT = "scripts/entities/splash.lua";

// Names the engine looks up itself.
inline const std::string COLLISION_BLOCK = "RESOURCES\\SPECIAL\\COLLISION-BLOCK";
inline const std::string SPLASH_SHEET = "RESOURCES\\ENEMIES\\DJUNGLE\\SPLASH_32X48";
inline const std::string WIND_PARTICLES = "RESOURCES\\PARTICLES\\WIND-PARTICLES";

inline const std::string SPIKE_TRAP = "RESOURCES\\TRAVERSAL\\SPIKE-TRAP";
// How many rows the spike traps hang over the pit they strike into; the room's script
// stops them after the time they take to sink that far.
constexpr int TRAP_DROP = 2;
inline const std::string TRAP_MACHINERY = "RESOURCES\\TRAVERSAL\\TRAP-MACHINERY";
inline const std::string SELF_DESTRUCT_BLOCK = "RESOURCES\\TRAVERSAL\\SELF-DESTRUCT-BLOCK";
inline const std::string SPRINGBOARD = "RESOURCES\\TRAVERSAL\\SPRINGBOARD";
inline const std::string MOVING_BLOCK = "RESOURCES\\TRAVERSAL\\MOVING-BLOCK";
inline const std::string RETRACT_BLOCK = "RESOURCES\\TRAVERSAL\\RETRACT-BLOCK";
inline const std::string THUNDER_WINDOW = "RESOURCES\\TRAVERSAL\\THUNDER-WINDOW";
inline const std::string CONVEYOR = "RESOURCES\\TRAVERSAL\\CONVEYOR";
inline const std::string LADDER = "RESOURCES\\TRAVERSAL\\LADDER";
inline const std::string LADDER_RUNGS = "RESOURCES\\TRAVERSAL\\LADDER-RUNGS";
inline const std::string WATER = "RESOURCES\\TRAVERSAL\\WATER";
inline const std::string WATER_SURFACE = "RESOURCES\\TRAVERSAL\\WATER-SURFACE";
inline const std::string WIND_ZONE = "RESOURCES\\TRAVERSAL\\WIND";
inline const std::string WIND_SPAWNER = "RESOURCES\\TRAVERSAL\\WIND-SPAWNER";
inline const std::string TRIGGER_ZONE = "RESOURCES\\TRAVERSAL\\TRIGGER-ZONE";
inline const std::string GUIDED_PLATFORM = "RESOURCES\\TRAVERSAL\\GUIDED-PLATFORM";
inline const std::string DIRECTED_GUIDE = "RESOURCES\\TRAVERSAL\\DIRECTED-GUIDE";
// The invisible guides of object types 9 to 19, in that order.
inline const std::array<std::string, 11> GUIDES = {
    "RESOURCES\\TRAVERSAL\\GUIDE-VERTICAL",      "RESOURCES\\TRAVERSAL\\GUIDE-HORIZONTAL",
    "RESOURCES\\TRAVERSAL\\GUIDE-CORNER-SW",     "RESOURCES\\TRAVERSAL\\GUIDE-CORNER-SE",
    "RESOURCES\\TRAVERSAL\\GUIDE-CORNER-NW",     "RESOURCES\\TRAVERSAL\\GUIDE-CORNER-NE",
    "RESOURCES\\TRAVERSAL\\GUIDE-STOPPER-LEFT",  "RESOURCES\\TRAVERSAL\\GUIDE-STOPPER-RIGHT",
    "RESOURCES\\TRAVERSAL\\GUIDE-STOPPER-UP",    "RESOURCES\\TRAVERSAL\\GUIDE-STOPPER-DOWN",
    "RESOURCES\\TRAVERSAL\\GUIDE-INTERSECTION"};
inline constexpr int FIRST_GUIDE_TYPE = 9;

void AddTraversalPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// Five screens, left to right: a ladder up to a ledge, a springboard and a conveyor; a pool
// with its water line and a wind column behind a trigger zone; platforms on a rectangular
// loop of corner guides and on straight tracks with stoppers that cross; two directed loops
// that turn round together; spike traps with their machinery, a moving and a retract block
// behind trigger zones and a self-destructing block up high. Thunder windows light up with
// the room's thunder. The player of a new profile lands at the foot of the ladder.
void WriteTraversalRoom(const std::string& root);

} // namespace Velkor::Sample
