/*
 * Turns a map surface into its game object by looking up numbers on its physics body. create reads
 * the interaction type, or for type 6 the behaviour, finds the matching row in one of two tables,
 * and Build calls that row's maker or makes a placeholder. Makers are plain functions that draw
 * everything they need from one shared struct of services, filled in by the constructor. New
 * objects are returned as raw pointers and the factory keeps none of them.
 */
#include "objects/interactiveobjectfactory.h"

#include "app/exceptions.h"
#include "app/gamecontext.h"
#include "app/logger.h"
#include "objects/bulletammo.h"
#include "objects/camsnap.h"
#include "objects/checkpoint.h"
#include "objects/chest.h"
#include "objects/currency.h"
#include "objects/door.h"
#include "objects/dynstopper.h"
#include "objects/edgeportal.h"
#include "enemies/anemone.h"
#include "enemies/bat.h"
#include "enemies/bird.h"
#include "enemies/bossspike.h"
#include "enemies/dummy.h"
#include "enemies/fireballround.h"
#include "enemies/fireeyeskullboth.h"
#include "enemies/fireeyeskullhorizontal.h"
#include "enemies/fireeyeskullvertical.h"
#include "enemies/ghostskull.h"
#include "enemies/jellyfish.h"
#include "enemies/larva.h"
#include "enemies/poisondrop.h"
#include "enemies/projectile.h"
#include "enemies/redbat.h"
#include "enemies/zombie.h"
#include "enemies/scriptedenemy.h"
#include "objects/health.h"
#include "objects/interactiveproxy.h"
#include "objects/magnusammo.h"
#include "objects/placeholderobject.h"
#include "objects/platform.h"
#include "objects/scriptedinteractivecollider.h"
#include "objects/softcollider.h"
#include "player/player.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/scriptenvironment.h"
#include "world/layout.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Velkor {

// What the factory hands to the objects it makes.
struct InteractiveObjectFactoryImpl {
  // The pointers in this struct are borrowed: nothing here frees them, so what they point to must
  // outlive the factory and be valid whenever an object is made.
  GameContext* context;
  AudioPlayer* audio;
  Player* player;
  Scripting::UIHost* pump;
  EventAggregator* events;
  // Copied from the layout at construction and passed on to scripted enemies.
  Bounds levelBounds;
  // The level file name recorded in the level file's header.
  std::string headerLevel;
  // Looked up by the address of the surface, so a portal finds its data only when create gets the
  // same surface object that the layout used as key.
  std::unordered_map<Surface*, EdgePortalData> edgePortals;
  Profile* profile;
  ItemSpawner* spawner;
  ScriptFactory* scripts;
  Camera* camera = nullptr;

  // The name the room was loaded by, asked at the moment an object is made.
  std::string levelFile() const { return scripts != nullptr ? scripts->file() : std::string(); }
};

namespace {

using Services = InteractiveObjectFactoryImpl;
using Maker = InteractiveObject* (*)(const Services&, Surface*, int);

// One kind of object: its number, its class name and how it is built. A kind whose
// class is not built yet has no maker and gets a placeholder.
struct Row {
  int32_t number;
  const char* kind;
  // A bare function pointer, so the lambdas in the tables cannot capture anything; whatever a
  // maker needs has to be a member of Services. Null is allowed and is handled in Build.
  Maker make;
};

// The native map entities: (surface, id, player, context, spawner, the room's level name).
template <typename T>
InteractiveObject* Native(const Services& s, Surface* surface, int id) {
  // The level name comes from levelFile() at this moment, while the pickups get headerLevel, fixed
  // when the factory was built. Without a script factory the name is empty.
  return new T(surface, id, s.player, s.context, s.spawner, s.levelFile());
}

// The hostile creatures of the first group: (surface, id, player, audio, hub, spawner).
template <typename T>
InteractiveObject* Hostile(const Services& s, Surface* surface, int id) {
  // A class fits this template only if its constructor takes these arguments in this order. One
  // that wants the context or level name belongs with Native instead; a mismatch shows up when the
  // row is compiled.
  return new T(surface, id, s.player, s.audio, s.events, s.spawner);
}

// The pickups: (surface, id, audio, profile, player, the level header's name), and for
// hearts and gold the amount.
template <typename T>
InteractiveObject* Pickup(const Services& s, Surface* surface, int id) {
  return new T(surface, id, s.audio, s.profile, s.player, s.headerLevel);
}

// The amount is a template argument because a maker has room for only three parameters. Each value
// thus becomes a function of its own: types 27 and 32 both make Currency, worth 1 and 10.
template <typename T, int AMOUNT>
InteractiveObject* ValuedPickup(const Services& s, Surface* surface, int id) {
  return new T(surface, id, s.audio, s.profile, s.player, s.headerLevel, AMOUNT);
}

InteractiveObject* MakeScripted(const Services& s, Surface* surface, int id) {
  if (surface->script().empty()) {
    Log::Write(Log::error, "The scripted object " + std::to_string(id) + " (" + surface->resourceName + ") of level " +
                               s.headerLevel + " names no script: it stays scenery");
    // The null travels through Build and out of create, so to the caller this looks the same as a
    // surface whose type has no row; only the log tells them apart.
    return nullptr;
  }
  return new ScriptedInteractiveCollider(surface, id, s.audio, s.events, s.scripts, s.player);
}

// Script-driven enemies and bosses, from their own pool.
InteractiveObject* Scripted(const Services& s, Surface* surface, int id) {
  // Unlike MakeScripted, this does not look at the surface's script before building the enemy.
  return new ScriptedEnemy(surface, id, s.player, s.audio, s.events, s.spawner, s.scripts, s.levelBounds);
}

// By object type.
const Row OBJECT_TYPES[] = {
    {2, "Door", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new Door(surface, id, s.audio);
     }},
    {4, "Health", ValuedPickup<Health, 1>},
    {7, "Platform", [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       return new Platform(surface, id, PLATFORM_HORIZONTAL);
     }},
    {8, "Checkpoint", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       // The checkpoint gets the player's physics body rather than the player, or null when there
       // is no player.
       return new Checkpoint(surface, id, s.context, s.profile, s.player != nullptr ? s.player->getProperty() : nullptr,
                             s.headerLevel);
     }},
    {9, "VerticalGuide", nullptr},
    {10, "HorizontalGuide", nullptr},
    {11, "AngledGuideSW", nullptr},
    {12, "AngledGuideSE", nullptr},
    {13, "AngledGuideNW", nullptr},
    {14, "AngledGuideNE", nullptr},
    {15, "StopperGuideLeft", nullptr},
    {16, "StopperGuideRight", nullptr},
    {17, "StopperGuideUp", nullptr},
    {18, "StopperGuideDown", nullptr},
    {19, "IntersectionGuide", nullptr},
    {20, "InteractiveProxy",
     [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       // The proxy is built from its id alone and never sees the surface, so the body has to be
       // marked here. The body is not null at this point, since create has already turned such
       // surfaces away.
       surface->body->type = InteractiveProxy::SCRIPT_TYPE;
       return new InteractiveProxy(id);
     }},
    {22, "Activator", nullptr},
    {23, "FirstActivatorBlock", nullptr},
    {24, "SecondActivatorBlock", nullptr},
    {25, "ThunderWindow", nullptr},
    {26, "DynStopper", [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       return new DynStopper(surface, id);
     }},
    {27, "Currency", ValuedPickup<Currency, 1>},
    {28, "Chest", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new Chest(surface, id, s.audio, s.headerLevel, s.player, s.events, s.spawner);
     }},
    {29, "TrapMechanics", nullptr},
    {30, "SelfDestructingBlock", nullptr},
    {31, "MagnusAmmo", Pickup<MagnusAmmo>},
    {32, "Currency", ValuedPickup<Currency, 10>},
    {35, "Springboard", nullptr},
    {37, "PlayerProjectile", nullptr},
    {38, "ScriptedInteractiveCollider", MakeScripted},
    {39, "ScriptedEnemy", Scripted},
    {41, "EdgePortal", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       // A portal spawned during play has no connection strings: it leads nowhere.
       const auto found = s.edgePortals.find(surface);
       return new EdgePortal(surface, id, s.events, found != s.edgePortals.end() ? found->second : EdgePortalData{});
     }},
    {42, "CamSnap", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new CamSnap(surface, id, s.events, s.player);
     }},
    {43, "SoftCollider", [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       return new SoftCollider(surface, id);
     }},
    {44, "ScriptedInteractiveCollider", MakeScripted},
    {46, "ScriptedEnemy", Scripted},
    {47, "DirectedGuide", nullptr},
    {48, "BulletAmmo", Pickup<BulletAmmo>},
};

// By behaviour number, for object type 6.
const Row BEHAVIOURS[] = {
    {4, "GhostSkull", Hostile<GhostSkull>},
    {6, "Dummy", Hostile<Dummy>},
    {8, "SpikeTrap", nullptr},
    {11, "Bat1", Hostile<Bat1>},
    {15, "Breakable", nullptr},
    {16, "Anemone", Native<Anemone>},
    {17, "HueBlock", nullptr},
    {18, "FakeSpike", nullptr},
    {19, "ArdurForceField", nullptr},
    {20, "ArdurForceField", nullptr},
    {21, "ArdurForceField", nullptr},
    {22, "PoisonLock", nullptr},
    {23, "JellyFish", Native<JellyFish>},
    {24, "Ladder", nullptr},
    {25, "Water", nullptr},
    {26, "Water", nullptr},
    {27, "Wind", nullptr},
    {28, "BossSpike", Native<BossSpike>},
    {29, "MovingBlock", nullptr},
    {30, "WaterSurface", nullptr},
    {31, "RetractBlock", nullptr},
    {32, "MagnetBlock", nullptr},
    {33, "Zombie", Native<Zombie>},
    {34, "Larva", Native<Larva>},
    {35, "Bird", Native<Bird>},
    {36, "ThaliaNote", nullptr},
    {37, "ConduitBullet", nullptr},
    {38, "Roots", nullptr},
    {39, "FireEyeSkullVertical", Native<FireEyeSkullVertical>},
    {40, "FireEyeSkullHorizontal", Native<FireEyeSkullHorizontal>},
    {41, "FireEyeSkullBoth", Native<FireEyeSkullBoth>},
    {42, "FireballRound", Native<FireballRound>},
    {43, "TimeBlockSwitch", nullptr},
    {44, "TimeBlock", nullptr},
    {45, "WindSpawner", nullptr},
    {46, "SolidParticle", nullptr},
    {47, "DamageBlock", nullptr},
    {48, "SpikeBlock", nullptr},
    {49, "Gem", nullptr},
    {50, "Gem", nullptr},
    {51, "Gem", nullptr},
    {52, "Gem", nullptr},
    {53, "GraspingArm", nullptr},
    {54, "SpikeBase", nullptr},
    {55, "ChainLink", nullptr},
    {56, "EndLink", nullptr},
    {59, "RedBat", Native<RedBat>},
    {60, "AfterImages", nullptr},
    {61, "PoisonDrop", Native<PoisonDrop>},
    {62, "Explosion", nullptr},
    {63, "Conveyor", nullptr},
    {64, "Projectile", Native<Projectile>},
    {65, "BlinkParticle", nullptr},
    {66, "SingleShard", nullptr},
    {67, "IceBlock", nullptr},
    {68, "RootFire", nullptr},
    {69, "BulbFish", nullptr},
    {70, "GlowFish", nullptr},
    {71, "BlockingSlime", nullptr},
    {72, "ConduitMagnetBlock", nullptr},
    {73, "ChimneySmoke", nullptr},
    {74, "SawBlade", nullptr},
    {75, "NecroFire", nullptr},
    {76, "GearWalker", nullptr},
    {77, "NotesBubble", nullptr},
    {78, "SmallEyeArdur", nullptr},
    {79, "BubbleSpew", nullptr},
};

// Number to row, built once from a table.
template <size_t N>
std::unordered_map<int32_t, const Row*> Index(const Row (&rows)[N]) {
  std::unordered_map<int32_t, const Row*> index;
  // emplace keeps the first entry for a number, so a second row with the same number would be
  // ignored without a message. The stored pointers stay valid because both tables last for the
  // whole program.
  for (const Row& row : rows) index.emplace(row.number, &row);
  return index;
}

InteractiveObject* Build(const Row& row, const char* numbering, const Services& s, Surface* surface, int id) {
  if (row.make != nullptr) return row.make(s, surface, id);
  // The label names the numbering as well as the number, since the same number can mean different
  // things in the two tables: 24 is SecondActivatorBlock as a type and Ladder as a behaviour.
  return new PlaceholderObject(id, row.kind, std::string(numbering) + " " + std::to_string(row.number));
}

} // namespace

// The impl is filled by position, so these values must follow the order of the struct's members;
// adding or moving a member means changing this list too. camera is not listed and starts as null.
// The context is read for its audio and events, so it must not be null.
InteractiveObjectFactory::InteractiveObjectFactory(GameContext* context, Player* player, const SurfaceLayout& layout,
                                                   Profile* profile, ItemSpawner* spawner, Scripting::UIHost* pump,
                                                   ScriptFactory* scripts)
    : impl_(new InteractiveObjectFactoryImpl{context, context->audio, player, pump, context->events,
                                             layout.levelBounds, layout.levelName, layout.edgePortalData, profile,
                                             spawner, scripts}) {}

InteractiveObjectFactory::~InteractiveObjectFactory() = default;

InteractiveObject* InteractiveObjectFactory::create(Surface* surface, int id, Camera* camera) {
  // Both indexes are built on the first call and then shared by all factories.
  static const auto types = Index(OBJECT_TYPES);
  static const auto behaviours = Index(BEHAVIOURS);

  const PhysicalProperties* body = surface->body;
  // The cast turns negative types into very large numbers, so one comparison rejects both ends: -1
  // becomes 4294967295. 48 is the highest number in OBJECT_TYPES, and a row added above it would
  // stay out of reach until this limit is raised as well.
  if (body == nullptr || static_cast<uint32_t>(body->interactionType) > 48u) return nullptr;
  impl_->camera = camera;

  // Type 6 has no row in OBJECT_TYPES; it only says that the behaviour number decides.
  if (body->interactionType == 6) {
    const auto found = behaviours.find(body->behaviour);
    // A behaviour without a row, such as 57, is treated as an error in the data and stops creation
    // with an exception. A behaviour that has a row but no maker does not throw and yields a
    // placeholder.
    if (found == behaviours.end()) throw EntityException("Enemies must have a set behaviour");
    return Build(*found->second, "behaviour", *impl_, surface, id);
  }
  const auto found = types.find(body->interactionType);
  // An unlisted type, such as 3 or 21, is not an error: the surface simply gets no object, so
  // callers must expect null.
  if (found == types.end()) return nullptr;
  return Build(*found->second, "type", *impl_, surface, id);
}

} // namespace Velkor
