#pragma once

#include "core/vec.h"
#include "sound/audiotype.h"
#include "scriptvalues/luatypes.h"

#include <memory>
#include <string>

namespace Velkor {

class AudioPlayer;
class ItemSpawner;
class Surface;

// Resources the creatures spawn.
namespace Res {
namespace Particles::Explosion {
inline const std::string Fire = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_SPRITESHEET";
inline const std::string Water = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_WATER";
} // namespace Particles::Explosion
namespace Enemies::Graveyard {
inline const std::string Splatter = "RESOURCES\\ENEMIES\\GRAVEYARD\\SPLATTER_GREEN_96X64";
} // namespace Enemies::Graveyard
namespace Enemies::Common {
inline const std::string Fireball = "RESOURCES\\BONE-CHURCH\\FIREBALL-ROUND-32X32";
} // namespace Enemies::Common
namespace Enemies::Sanctum::Conduit {
inline const std::string Bullet = "RESOURCES\\ENEMIES\\CONDUIT\\BULLET-32X32";
} // namespace Enemies::Sanctum::Conduit
namespace Enemies::Sunken {
inline const std::string BulbFish = "RESOURCES\\ENEMIES\\DJUNGLE\\BULB_FISH_32X32";
inline const std::string Note = "RESOURCES\\ENEMIES\\SUNKEN-TEMPLE\\BANSHEE\\BOSS_MERMAID_NOTES_SMALL_16X16";
} // namespace Enemies::Sunken
namespace Pickups {
inline const std::string SmallHealth = "RESOURCES\\INVENTORIAL\\HEALTH_01";
} // namespace Pickups
namespace Special {
inline const std::string LanternFlames = "RESOURCES\\SPECIAL\\LANTERN_FLAMES_16X16";
} // namespace Special
} // namespace Res

// What the native creatures share: steering, their spawns (bursts on death, shots,
// splashes; the room objects' pieces and flames too) and their sounds.
namespace Creature {

// d scaled to length speed; (0, 0) when d has no direction (zero, or not finite), so no
// NaN reaches a body.
Vector2 Toward(const Vector2& d, float speed);

// Where a spawn is placed: the top-left corner at a grid position, or the body centred on a
// screen point.
enum class At { GRID, CENTRE };

// Spawns the resource through the room's spawner with its argument table and no script of its
// own, at depth z. The pack is outside data: a resource it lacks, or one whose object cannot
// be made, spawns nothing and is reported once per level and resource, naming both.
Surface* Spawn(ItemSpawner* spawner, const std::string& level, const std::string& resource, At at, float x, float y,
               float z, std::unique_ptr<Scripting::LuaMember> args = nullptr);

// A creature's own sound: full volume; forced unless said otherwise.
void Play(AudioPlayer* audio, AudioType::Type type, bool force = true);

} // namespace Creature
} // namespace Velkor
