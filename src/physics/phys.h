#pragma once

#include "core/boundingbox.h"
#include "core/poolallocator.h"
#include "core/vec.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace Velkor {

struct PhysicalProperties;

// 1 dynamic (moved by the step), any other value static (only an obstacle).
using PhysicsObjectType = int32_t;
// One bit per face of a body that other bodies are pushed out of.
using CollisionMode = int32_t;
// The object type number of the interactive-object factory.
using InteractionType = int32_t;
using BehaviourType = int32_t;
// 1: the body's owner is also called back when another body's pass finds it.
using Signal = int32_t;

namespace Physics {

constexpr PhysicsObjectType STATIC = 0;
constexpr PhysicsObjectType DYNAMIC = 1;

constexpr CollisionMode BOTTOM_FACE = 1;
constexpr CollisionMode TOP_FACE = 2;
constexpr CollisionMode RIGHT_FACE = 4;
constexpr CollisionMode LEFT_FACE = 8;
constexpr CollisionMode ALL_FACES = 15;

constexpr Signal SIGNAL_ON = 1;

// Object types the engine itself treats specially.
constexpr InteractionType DYN_STOPPER = 26;
constexpr InteractionType SCRIPTED_OBJECT = 38;
constexpr InteractionType EDGE_PORTAL = 41;
constexpr InteractionType CAMERA_SNAP = 42;
constexpr InteractionType SOFT_COLLIDER = 43;
constexpr InteractionType PLAYER_BODY = 9999999;

// The defaults that a liquid zone overrides in the bodies inside it.
constexpr float DEFAULT_VISCOSITY = 1.0f;
constexpr float DEFAULT_MAX_SPEED = 3.8f;
constexpr float DEFAULT_GRAVITY = -8.0f;

} // namespace Physics

// The object that owns a body and hears about its collisions.
class Collider {
public:
  virtual ~Collider() = default;
  // The owner recoils from the body `other`.
  virtual void recoil(PhysicalProperties* other);
  virtual void onCollide(PhysicalProperties* self, PhysicalProperties* other) = 0;
  // Whether a strike area touches the owner's vulnerable area.
  virtual bool insideActionArea(const BoundingBox& area);
  // A box that replaces the body's box when it is pushed out, or null.
  virtual BoundingBox* getCorrectedBoundingBox();
};

// One body of a room's physics world. Bodies the engine makes come from a fixed pool;
// the player's and its equipment's are members of those objects.
struct PhysicalProperties {
  static constexpr size_t POOL_BYTES = 1024 * 1024;
  static constexpr const char* POOL_NAME = "Physics heap";
  VELKOR_POOLED(PhysicalProperties)

public:
  // Drawing offsets of the owner's surface from the box, in screen units.
  float bbOffsetX = 0.0f;
  float bbOffsetY = 0.0f;
  CollisionMode collisionMode = Physics::ALL_FACES;
  int32_t damageMultiplier = 1;
  float mass = 0.0f;
  float baseDamage = 0.0f;
  PhysicsObjectType physicsType = Physics::DYNAMIC;
  InteractionType interactionType = 0;
  BehaviourType behaviour = 0;
  Signal signal = 0;
  BoundingBox bb = BoundingBox::ZeroedBox;
  bool affectedByDynamicStoppers = false;
  bool gravity = true;
  bool affectedByLiquids = true;
  bool activated = false;
  bool resolveDynamic = true;
  bool resolveStatic = true;
  // Whoever sets it clears `owner` in the same step; the engine frees the body later.
  bool removed = false;
  Vector2 velocity;
  // Velocity of the platform the body last landed on.
  Vector2 carriedVelocity;
  Vector2 acceleration;
  Collider* owner = nullptr;
  float friction = 0.0f;
  bool interactsWithPlayer = true;
  bool interactsWithPlayerSword = true;
  bool damagesPlayer = false;
  bool damagesEnemy = false;
  bool consumesLoot = false;
  // Falls through soft platforms until it lands on something.
  bool dropDown = false;
  bool blocked = false;
  // Behaviour and script type numbers this body never collides with physically.
  std::unordered_set<int32_t> behaviourWhitelist;
  std::unordered_set<int32_t> typeWhitelist;
  int32_t type = 0;
  bool softCollider = false;
  bool resolveOptOut = false;
  bool needsUpdate = true;
  bool triggersRecoil = true;
  float viscosity = Physics::DEFAULT_VISCOSITY;
  float maxSpeedDown = Physics::DEFAULT_MAX_SPEED;
  float maxSpeedUp = Physics::DEFAULT_MAX_SPEED;
  float g = Physics::DEFAULT_GRAVITY;
  float speedDownFactor = 1.0f;
  bool inheritGravity = true;
  bool isLiquidOrGas = false;
};

} // namespace Velkor
