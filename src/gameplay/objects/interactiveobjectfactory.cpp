/*
 * Turns a surface placed in a room into its live object, chosen by numbers on the surface's body.
 * The object type picks a row from one table, except type 6, which goes to a second table keyed by
 * the behaviour number. A row holds a plain function that calls one constructor with what that
 * class needs, drawn from the services gathered when the factory was built. The result is a new
 * object for the caller to take over, or null where the surface gets none; a type 6 body with an
 * unlisted behaviour throws instead.
 */
#include "gameplay/objects/interactiveobjectfactory.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "gameplay/objects/activator.h"
#include "gameplay/objects/activatorblocks.h"
#include "gameplay/objects/afterimages.h"
#include "gameplay/objects/allguides.h"
#include "gameplay/objects/ardurforcefield.h"
#include "gameplay/objects/blinkparticle.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/bulletammo.h"
#include "gameplay/objects/camsnap.h"
#include "gameplay/objects/checkpoint.h"
#include "gameplay/objects/chest.h"
#include "gameplay/objects/chimneysmoke.h"
#include "gameplay/objects/conveyor.h"
#include "gameplay/objects/currency.h"
#include "gameplay/objects/directedguide.h"
#include "gameplay/objects/door.h"
#include "gameplay/objects/dynstopper.h"
#include "gameplay/objects/edgeportal.h"
#include "gameplay/objects/explosion.h"
#include "gameplay/objects/fakespike.h"
#include "gameplay/objects/gem.h"
#include "gameplay/objects/hueblock.h"
#include "gameplay/enemies/anemone.h"
#include "gameplay/enemies/bat.h"
#include "gameplay/enemies/bird.h"
#include "gameplay/enemies/bubblespew.h"
#include "gameplay/enemies/bulbfish.h"
#include "gameplay/enemies/conduitbullet.h"
#include "gameplay/enemies/bossspike.h"
#include "gameplay/enemies/dummy.h"
#include "gameplay/enemies/fireballround.h"
#include "gameplay/enemies/fireeyeskullboth.h"
#include "gameplay/enemies/fireeyeskullhorizontal.h"
#include "gameplay/enemies/fireeyeskullvertical.h"
#include "gameplay/enemies/gearwalker.h"
#include "gameplay/enemies/ghostskull.h"
#include "gameplay/enemies/glowfish.h"
#include "gameplay/enemies/graspingarm.h"
#include "gameplay/enemies/jellyfish.h"
#include "gameplay/enemies/larva.h"
#include "gameplay/enemies/necrofire.h"
#include "gameplay/enemies/notesbubble.h"
#include "gameplay/enemies/poisondrop.h"
#include "gameplay/enemies/projectile.h"
#include "gameplay/enemies/redbat.h"
#include "gameplay/enemies/smalleye.h"
#include "gameplay/enemies/thalianote.h"
#include "gameplay/enemies/zombie.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "gameplay/objects/health.h"
#include "gameplay/objects/blockingslime.h"
#include "gameplay/objects/chainlink.h"
#include "gameplay/objects/conduitmagnetblock.h"
#include "gameplay/objects/damageblock.h"
#include "gameplay/objects/endlink.h"
#include "gameplay/objects/iceblock.h"
#include "gameplay/objects/magnetblock.h"
#include "gameplay/objects/roots.h"
#include "gameplay/objects/rootfire.h"
#include "gameplay/objects/sawblade.h"
#include "gameplay/objects/spikebase.h"
#include "gameplay/objects/spikeblock.h"
#include "gameplay/objects/interactiveproxy.h"
#include "gameplay/objects/ladder.h"
#include "gameplay/objects/magnusammo.h"
#include "gameplay/objects/movingblock.h"
#include "gameplay/objects/platform.h"
#include "gameplay/objects/poisonlock.h"
#include "gameplay/objects/retractblock.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/selfdestructingblock.h"
#include "gameplay/objects/singleshard.h"
#include "gameplay/objects/softcollider.h"
#include "gameplay/objects/solidparticle.h"
#include "gameplay/objects/spiketrap.h"
#include "gameplay/objects/springboard.h"
#include "gameplay/objects/thunderwindow.h"
#include "gameplay/objects/timeblock.h"
#include "gameplay/objects/timeblockswitch.h"
#include "gameplay/objects/trapmechanics.h"
#include "gameplay/objects/water.h"
#include "gameplay/objects/watersurface.h"
#include "gameplay/objects/wind.h"
#include "gameplay/objects/windspawner.h"
#include "gameplay/player/player.h"
#include "gameplay/player/playerprojectile.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scripting/scriptenvironment.h"
#include "render/layout.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Velkor {

// What the factory hands to the objects it makes.
struct InteractiveObjectFactoryImpl {
  // Also the source of audio and events below, which are copied out once when the factory is
  // built; a later change of those pointers in the context does not reach objects that take them
  // from here.
  GameContext* context;
  AudioPlayer* audio;
  // May be null: rows that read something from the player test it first, while the others hand the
  // pointer on as it is.
  Player* player;
  // Reaches objects only through NativeWithPump, which behaviour 72 uses.
  Scripting::UIHost* pump;
  EventAggregator* events;
  Bounds levelBounds;
  // The level file name recorded in the level file's header.
  std::string headerLevel;
  // Keyed by the surface's address, so a portal finds its data only if create gets the very
  // surface the layout listed.
  std::unordered_map<Surface*, EdgePortalData> edgePortals;
  Profile* profile;
  ItemSpawner* spawner;
  // Null is allowed here: levelFile then gives an empty name.
  ScriptFactory* scripts;
  // Replaced by create before a row runs, so an object gets the camera of its own call; only type
  // 37 reads it.
  Camera* camera = nullptr;

  // The name the room was loaded by, asked at the moment an object is made.
  std::string levelFile() const { return scripts != nullptr ? scripts->file() : std::string(); }
};

namespace {

using Services = InteractiveObjectFactoryImpl;
using Maker = InteractiveObject* (*)(const Services&, Surface*, int);

// One kind of object: its number, its class name and how it is built.
struct Row {
  // An object type in OBJECT_TYPES but a behaviour in BEHAVIOURS: 4 means Health in the first and
  // GhostSkull in the second.
  int32_t number;
  // A label that the lookup does not consult, so it may repeat, as Currency does for 27 and 32.
  const char* kind;
  // A bare function pointer, which a lambda converts to only when it captures nothing; whatever a
  // row needs must therefore come through Services.
  Maker make;
};

// The native map entities: (surface, id, player, context, spawner, the room's level name).
template <typename T>
InteractiveObject* Native(const Services& s, Surface* surface, int id) {
  // Passes the name the room was loaded by, not headerLevel. Gem builds its save key from it, so
  // where the two names differ, a change here would part gems from their stored keys.
  return new T(surface, id, s.player, s.context, s.spawner, s.levelFile());
}

// Native map entities that also take the UI hub.
template <typename T>
InteractiveObject* NativeWithPump(const Services& s, Surface* surface, int id) {
  return new T(surface, id, s.player, s.context, s.spawner, s.pump, s.levelFile());
}

// Native map entities with a further argument: the scale of a water zone.
template <int SCALE_PERCENT>
InteractiveObject* NativeWater(const Services& s, Surface* surface, int id) {
  // Dividing by a float keeps the fraction: 90 becomes 0.9, where whole-number division would give
  // 0. The percentage is an int because floating-point template arguments need C++20.
  const float scale = SCALE_PERCENT / 100.0f;
  return new Water(surface, id, s.player, s.context, s.spawner, s.levelFile(), Point{scale, scale});
}

// A force field with the scale of its box.
template <int SCALE_X_PERCENT, int SCALE_Y_PERCENT>
InteractiveObject* NativeForceField(const Services& s, Surface* surface, int id) {
  // The axes are separate: behaviour 20, with 50 and 100, gives x 0.5 and y 1.0.
  const Point scale{SCALE_X_PERCENT / 100.0f, SCALE_Y_PERCENT / 100.0f};
  return new ArdurForceField(surface, id, s.player, s.context, s.spawner, s.levelFile(), scale);
}

// A gem of that value, leaving its sparkle.
template <const std::string* SPARKLE, int VALUE>
InteractiveObject* NativeGem(const Services& s, Surface* surface, int id) {
  // The template holds only the address of the sparkle's name, and the string is read when a gem
  // is made, so it need not be ready when the table is set up. Behaviour 51 gives Red and 500.
  return new Gem(surface, id, s.player, s.context, s.spawner, s.levelFile(), *SPARKLE, VALUE);
}

// Objects that take only their surface and id.
template <typename T>
InteractiveObject* Plain(const Services&, Surface* surface, int id) {
  return new T(surface, id);
}

// A directed guide takes its kind from its track; a track that names none skips the guide.
InteractiveObject* MakeDirectedGuide(const Services& s, Surface* surface, int id) {
  // Only EntityException is turned into a skipped guide; another kind of exception leaves create
  // and reaches its caller.
  try {
    return DirectedGuide::Create(surface, s.events, id);
  } catch (const EntityException& e) {
    Log::Write(Log::error, "The directed guide " + std::to_string(id) + " (" + surface->resourceName +
                               ") of level " + s.levelFile() + " is skipped: " + e.what());
    return nullptr;
  }
}

// The hostile creatures of the first group: (surface, id, player, audio, hub, spawner).
template <typename T>
InteractiveObject* Hostile(const Services& s, Surface* surface, int id) {
  return new T(surface, id, s.player, s.audio, s.events, s.spawner);
}

// The pickups: (surface, id, audio, profile, player, the level header's name), and for
// hearts and gold the amount.
template <typename T>
InteractiveObject* Pickup(const Services& s, Surface* surface, int id) {
  // Uses the name from the level's header where Native uses the loaded one. Both are strings, so
  // the compiler would not notice a swap.
  return new T(surface, id, s.audio, s.profile, s.player, s.headerLevel);
}

template <typename T, int AMOUNT>
InteractiveObject* ValuedPickup(const Services& s, Surface* surface, int id) {
  return new T(surface, id, s.audio, s.profile, s.player, s.headerLevel, AMOUNT);
}

InteractiveObject* MakeScripted(const Services& s, Surface* surface, int id) {
  // Tested before anything is built, so a surface without a script costs one log line and leaves
  // no half-made object.
  if (surface->script().empty()) {
    Log::Write(Log::error, "The scripted object " + std::to_string(id) + " (" + surface->resourceName + ") of level " +
                               s.headerLevel + " names no script: it stays scenery");
    return nullptr;
  }
  return new ScriptedInteractiveCollider(surface, id, s.audio, s.events, s.scripts, s.player);
}

// Script-driven enemies and bosses, from their own pool.
InteractiveObject* Scripted(const Services& s, Surface* surface, int id) {
  // Types 39 and 46 share this maker. Unlike MakeScripted it does not look at the surface's script
  // first, and it alone passes on the level's bounds.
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
       // The test keeps a missing player from being dereferenced; the checkpoint then gets null
       // for the player's property.
       return new Checkpoint(surface, id, s.context, s.profile, s.player != nullptr ? s.player->getProperty() : nullptr,
                             s.headerLevel);
     }},
    {9, "VerticalGuide", Plain<VerticalGuide>},
    {10, "HorizontalGuide", Plain<HorizontalGuide>},
    {11, "AngledGuideSW", Plain<AngledGuideSW>},
    {12, "AngledGuideSE", Plain<AngledGuideSE>},
    {13, "AngledGuideNW", Plain<AngledGuideNW>},
    {14, "AngledGuideNE", Plain<AngledGuideNE>},
    {15, "StopperGuideLeft", Plain<StopperGuideLeft>},
    {16, "StopperGuideRight", Plain<StopperGuideRight>},
    {17, "StopperGuideUp", Plain<StopperGuideUp>},
    {18, "StopperGuideDown", Plain<StopperGuideDown>},
    {19, "IntersectionGuide", Plain<IntersectionGuide>},
    {20, "InteractiveProxy",
     [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       // The proxy is given its id alone and cannot reach the surface, so its script type has to
       // be written to the body here.
       surface->body->type = InteractiveProxy::SCRIPT_TYPE;
       return new InteractiveProxy(id);
     }},
    {22, "Activator", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new Activator(surface, id, s.player != nullptr ? s.player->surface() : nullptr, s.audio, s.events);
     }},
    {23, "FirstActivatorBlock", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new FirstActivatorBlock(surface, id, s.events);
     }},
    {24, "SecondActivatorBlock", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new SecondActivatorBlock(surface, id, s.events);
     }},
    {25, "ThunderWindow", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new ThunderWindow(surface, id, s.audio, s.events);
     }},
    {26, "DynStopper", [](const Services&, Surface* surface, int id) -> InteractiveObject* {
       return new DynStopper(surface, id);
     }},
    {27, "Currency", ValuedPickup<Currency, 1>},
    {28, "Chest", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new Chest(surface, id, s.audio, s.headerLevel, s.player, s.events, s.spawner);
     }},
    {29, "TrapMechanics", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new TrapMechanics(surface, id, s.events);
     }},
    {30, "SelfDestructingBlock", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new SelfDestructingBlock(surface, id, s.events, s.profile, s.audio);
     }},
    {31, "MagnusAmmo", Pickup<MagnusAmmo>},
    {32, "Currency", ValuedPickup<Currency, 10>},
    {35, "Springboard", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new Springboard(surface, id, s.audio, s.spawner);
     }},
    {37, "PlayerProjectile", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       return new PlayerProjectile(surface, id, s.player, s.camera, s.spawner);
     }},
    {38, "ScriptedInteractiveCollider", MakeScripted},
    {39, "ScriptedEnemy", Scripted},
    {41, "EdgePortal", [](const Services& s, Surface* surface, int id) -> InteractiveObject* {
       // A portal spawned during play has no connection strings: it leads nowhere.
       const auto found = s.edgePortals.find(surface);
       // The portal copies the data into its own member, so the empty value made for an unlisted
       // surface may end with this statement.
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
    {47, "DirectedGuide", MakeDirectedGuide},
    {48, "BulletAmmo", Pickup<BulletAmmo>},
};

// By behaviour number, for object type 6.
const Row BEHAVIOURS[] = {
    {4, "GhostSkull", Hostile<GhostSkull>},
    {6, "Dummy", Hostile<Dummy>},
    {8, "SpikeTrap", Hostile<SpikeTrap>},
    {11, "Bat1", Hostile<Bat1>},
    {15, "Breakable", Native<Breakable>},
    {16, "Anemone", Native<Anemone>},
    {17, "HueBlock", Native<HueBlock>},
    {18, "FakeSpike", Native<FakeSpike>},
    {19, "ArdurForceField", NativeForceField<50, 50>},
    {20, "ArdurForceField", NativeForceField<50, 100>},
    {21, "ArdurForceField", NativeForceField<100, 50>},
    {22, "PoisonLock", Native<PoisonLock>},
    {23, "JellyFish", Native<JellyFish>},
    {24, "Ladder", Native<Ladder>},
    {25, "Water", NativeWater<50>},
    {26, "Water", NativeWater<90>},
    {27, "Wind", Native<Wind>},
    {28, "BossSpike", Native<BossSpike>},
    {29, "MovingBlock", Native<MovingBlock>},
    {30, "WaterSurface", Native<WaterSurface>},
    {31, "RetractBlock", Native<RetractBlock>},
    {32, "MagnetBlock", Native<MagnetBlock>},
    {33, "Zombie", Native<Zombie>},
    {34, "Larva", Native<Larva>},
    {35, "Bird", Native<Bird>},
    {36, "ThaliaNote", Native<ThaliaNote>},
    {37, "ConduitBullet", Native<ConduitBullet>},
    {38, "Roots", Native<Roots>},
    {39, "FireEyeSkullVertical", Native<FireEyeSkullVertical>},
    {40, "FireEyeSkullHorizontal", Native<FireEyeSkullHorizontal>},
    {41, "FireEyeSkullBoth", Native<FireEyeSkullBoth>},
    {42, "FireballRound", Native<FireballRound>},
    {43, "TimeBlockSwitch", Native<TimeBlockSwitch>},
    {44, "TimeBlock", Native<TimeBlock>},
    {45, "WindSpawner", Native<WindSpawner>},
    {46, "SolidParticle", Native<SolidParticle>},
    {47, "DamageBlock", Native<DamageBlock>},
    {48, "SpikeBlock", Native<SpikeBlock>},
    {49, "Gem", NativeGem<&Res::Particles::Sparkle::Green, 100>},
    {50, "Gem", NativeGem<&Res::Particles::Sparkle::Blue, 200>},
    {51, "Gem", NativeGem<&Res::Particles::Sparkle::Red, 500>},
    {52, "Gem", NativeGem<&Res::Particles::Sparkle::Purple, 1000>},
    {53, "GraspingArm", Native<GraspingArm>},
    {54, "SpikeBase", Native<SpikeBase>},
    {55, "ChainLink", Native<ChainLink>},
    {56, "EndLink", Native<EndLink>},
    {59, "RedBat", Native<RedBat>},
    {60, "AfterImages", Native<AfterImages>},
    {61, "PoisonDrop", Native<PoisonDrop>},
    {62, "Explosion", Native<Explosion>},
    {63, "Conveyor", Native<Conveyor>},
    {64, "Projectile", Native<Projectile>},
    {65, "BlinkParticle", Native<BlinkParticle>},
    {66, "SingleShard", Native<SingleShard>},
    {67, "IceBlock", Native<IceBlock>},
    {68, "RootFire", Native<RootFire>},
    {69, "BulbFish", Native<BulbFish>},
    {70, "GlowFish", Native<GlowFish>},
    {71, "BlockingSlime", Native<BlockingSlime>},
    {72, "ConduitMagnetBlock", NativeWithPump<ConduitMagnetBlock>},
    {73, "ChimneySmoke", Native<ChimneySmoke>},
    {74, "SawBlade", Native<SawBlade>},
    {75, "NecroFire", Native<NecroFire>},
    {76, "GearWalker", Native<GearWalker>},
    {77, "NotesBubble", Native<NotesBubble>},
    {78, "SmallEyeArdur", Native<SmallEyeArdur>},
    {79, "BubbleSpew", Native<BubbleSpew>},
};

// Number to row, built once from a table.
template <size_t N>
std::unordered_map<int32_t, const Row*> Index(const Row (&rows)[N]) {
  std::unordered_map<int32_t, const Row*> index;
  // The loop variable is a reference, so &row is an address in the table and not that of a copy
  // that ends with the step. On a repeated number emplace keeps the first row and drops the later
  // one without notice.
  for (const Row& row : rows) index.emplace(row.number, &row);
  return index;
}


} // namespace

// The braces fill the services by position, so a field added, removed or moved there must be
// matched here; camera is left out and starts as null. The context is dereferenced at once and
// must not be null. Bounds, header name and portal data are copied, so the factory does not refer
// to the layout afterwards.
InteractiveObjectFactory::InteractiveObjectFactory(GameContext* context, Player* player, const SurfaceLayout& layout,
                                                   Profile* profile, ItemSpawner* spawner, Scripting::UIHost* pump,
                                                   ScriptFactory* scripts)
    : impl_(new InteractiveObjectFactoryImpl{context, context->audio, player, pump, context->events,
                                             layout.levelBounds, layout.levelName, layout.edgePortalData, profile,
                                             spawner, scripts}) {}

// Defined here, where the services type is complete, because a smart pointer needs the full type
// to delete it.
InteractiveObjectFactory::~InteractiveObjectFactory() = default;

// A new kind needs a row in the right table, and an object type above 48 also needs a higher bound
// below. As an example, type 6 with behaviour 49 finds the Gem row, whose maker builds a green gem
// worth 100.
InteractiveObject* InteractiveObjectFactory::create(Surface* surface, int id, Camera* camera) {
  // Both maps are built on the first call and shared by all factories afterwards; they hold no
  // services, so nothing of one room stays in them.
  static const auto types = Index(OBJECT_TYPES);
  static const auto behaviours = Index(BEHAVIOURS);

  const PhysicalProperties* body = surface->body;
  // The cast turns a negative type into a huge number, -1 into 4294967295, so one comparison
  // refuses both ends of the range. The null test must come first, as the second half reads the
  // body.
  if (body == nullptr || static_cast<uint32_t>(body->interactionType) > 48u) return nullptr;
  impl_->camera = camera;

  // Type 6 has no row in OBJECT_TYPES, so without this branch such bodies would come back as null.
  if (body->interactionType == 6) {
    const auto found = behaviours.find(body->behaviour);
    // Stricter than for object types: behaviour 57 throws here, while object type 21, equally
    // unlisted, yields null below.
    if (found == behaviours.end()) throw EntityException("Enemies must have a set behaviour");
    return found->second->make(*impl_, surface, id);
  }
  const auto found = types.find(body->interactionType);
  if (found == types.end()) return nullptr;
  // May still be null: the makers of types 38, 44 and 47 can decline a surface.
  return found->second->make(*impl_, surface, id);
}

} // namespace Velkor
