#include "physics/tilephysicsengine.h"

#include <algorithm>
#include <cmath>

namespace Velkor {

namespace {

const BoundingBox WORLD_REGION{-15.0f, 15.0f, 30.0f, 30.0f};

// How far a rider of a platform that moves down is pulled under its top, so that it keeps
// touching the platform in the next sub-step.
constexpr float RIDER_SINK = 0.0025f;
// A body whose bottom is this far or more below a soft platform's top passes through it.
constexpr double SOFT_PASS_DEPTH = 0.05;

// Asks for every cache line of a body that a pass is about to read. The sets are walked in
// an order unrelated to where bodies lie in memory, so without this each body and each
// candidate costs a run of misses in a row.
inline void Prefetch(const PhysicalProperties* body) {
  const char* bytes = reinterpret_cast<const char*>(body);
  for (size_t offset = 0; offset < sizeof(PhysicalProperties); offset += 64) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + sizeof(PhysicalProperties) - 1);
}

// How many bodies ahead of the one stepped a pass asks for.
constexpr size_t PREFETCH_AHEAD = 4;

} // namespace

TilePhysicsEngine::TilePhysicsEngine()
  : tree_(WORLD_REGION, [](PhysicalProperties* body) { return body->bb; }, 0) {}

TilePhysicsEngine::~TilePhysicsEngine() = default;

PhysicalProperties* TilePhysicsEngine::file(OwnedBodies& set, std::unique_ptr<PhysicalProperties> body) {
  PhysicalProperties* raw = body.get();
  if (walking_) {
    staged_.push_back({&set, std::move(body)});
  } else {
    set.emplace(raw, std::move(body));
  }
  return raw;
}

void TilePhysicsEngine::addZone(PhysicalProperties* body) {
  (walking_ ? stagedZones_ : zoneBodies_).push_back(body);
}

void TilePhysicsEngine::joinStaged() {
  for (StagedBody& staged : staged_) {
    const PhysicalProperties* key = staged.body.get();
    staged.set->emplace(key, std::move(staged.body));
  }
  staged_.clear();
  zoneBodies_.insert(zoneBodies_.end(), stagedZones_.begin(), stagedZones_.end());
  stagedZones_.clear();
}

PhysicalProperties* TilePhysicsEngine::getIndexedProperty(PhysicsObjectType type) {
  return file(type == Physics::DYNAMIC ? dynamicBodies_ : staticBodies_, std::make_unique<PhysicalProperties>());
}

PhysicalProperties* TilePhysicsEngine::registerCollisionProperties(
  PhysicsObjectType physicsType, InteractionType interactionType, BehaviourType behaviour, Signal signal,
  float mass, float baseDamage, BoundingBox box, bool gravity, bool activated, bool resolveDynamic, int kind,
  PhysicalProperties** out) {
  // A fresh body: every field not set here keeps its default.
  PhysicalProperties* body = getIndexedProperty(physicsType);
  body->affectedByDynamicStoppers = true;
  body->gravity = gravity;
  body->mass = mass;
  body->behaviour = behaviour;
  body->baseDamage = baseDamage;
  body->activated = activated;
  body->physicsType = physicsType;
  body->bb = box;
  body->interactionType = interactionType;
  body->signal = signal;
  body->resolveDynamic = resolveDynamic;

  // The level kind overrides the object type.
  if (kind == 7) body->interactionType = Physics::EDGE_PORTAL;
  if (kind == 8) body->interactionType = Physics::CAMERA_SNAP;
  *out = body;

  if (body->interactionType == Physics::EDGE_PORTAL || body->interactionType == Physics::CAMERA_SNAP) {
    // Zones enter the tree at their first integration.
    addZone(body);
  } else {
    tree_.insert(body);
  }
  return body;
}

void TilePhysicsEngine::registerInteractionOnly(InteractionType interactionType, PhysicsObjectType physicsType,
                                                BehaviourType behaviour, BoundingBox box,
                                                PhysicalProperties** out) {
  auto record = std::make_unique<PhysicalProperties>();
  record->interactionType = interactionType;
  record->physicsType = physicsType;
  record->behaviour = behaviour;
  record->bb = box;
  *out = file(interactionBodies_, std::move(record));
}

void TilePhysicsEngine::addNonOwnedProperty(PhysicalProperties* body) {
  nonOwnedBodies_.insert(body);
  ++nonOwnedChanges_;
  tree_.insert(body);
}

void TilePhysicsEngine::removeNonOwnedProperty(PhysicalProperties* body) {
  nonOwnedBodies_.erase(body);
  ++nonOwnedChanges_;
}

void TilePhysicsEngine::attachToNode(PhysicalProperties* child, PhysicalProperties* parent) {
  attachedTo_.emplace(child, parent);
  attachedChildren_[parent].push_back(child);
  ++listedChildren_;
}

bool TilePhysicsEngine::isAttachedToNode(PhysicalProperties* body) {
  // Asked in every pass; an empty map still hashes.
  return !attachedTo_.empty() && attachedTo_.count(body) > 0;
}

void TilePhysicsEngine::clearAttachedChildrenTo(PhysicalProperties* parent) {
  // Asked for every body in every pass, while riders are few.
  if (listedChildren_ == 0) return;
  const auto entry = attachedChildren_.find(parent);
  if (entry == attachedChildren_.end()) return;
  for (PhysicalProperties* child : entry->second) attachedTo_.erase(child);
  listedChildren_ -= entry->second.size();
  entry->second.clear();
}

bool TilePhysicsEngine::needsSignal(PhysicalProperties* body) const {
  return body->owner != nullptr && body->signal == Physics::SIGNAL_ON;
}

void TilePhysicsEngine::stepSimulation(double dt) {
  // Callbacks may register bodies; they are staged until the running pass ends.
  walking_ = true;
  boxesKnown_ = false;
  while (dt > 0.0) {
    const double h = std::min(SUB_STEP, dt);
    dynamicPass(h);
    joinStaged();
    nonOwnedPass(h);
    joinStaged();
    zonePass(h);
    joinStaged();
    dt -= SUB_STEP;
  }
  walking_ = false;
  boxesKnown_ = false;
}

void TilePhysicsEngine::dynamicPass(double h) {
  // Runs PREFETCH_AHEAD nodes ahead of it; erasing it leaves it valid.
  auto ahead = dynamicBodies_.begin();
  for (size_t i = 0; i < PREFETCH_AHEAD && ahead != dynamicBodies_.end(); ++i) Prefetch((ahead++)->first);
  for (auto it = dynamicBodies_.begin(); it != dynamicBodies_.end();) {
    if (ahead != dynamicBodies_.end()) {
      tree_.prefetch(const_cast<PhysicalProperties*>(ahead->first));
      Prefetch((ahead++)->first);
    }
    PhysicalProperties* body = it->second.get();
    if (body->removed) {
      forget(body);
      it = dynamicBodies_.erase(it);
      continue;
    }
    update(h, body);
    ++it;
  }
}

void TilePhysicsEngine::nonOwnedPass(double h) {
  // The set's order changes only when the set does.
  if (nonOwnedWalkOf_ != nonOwnedChanges_) {
    nonOwnedWalk_.assign(nonOwnedBodies_.begin(), nonOwnedBodies_.end());
    nonOwnedWalkOf_ = nonOwnedChanges_;
  }
  const uint64_t changes = nonOwnedChanges_;
  for (size_t i = 0; i < nonOwnedWalk_.size(); ++i) {
    if (i + PREFETCH_AHEAD < nonOwnedWalk_.size()) {
      tree_.prefetch(nonOwnedWalk_[i + PREFETCH_AHEAD]);
      Prefetch(nonOwnedWalk_[i + PREFETCH_AHEAD]);
    }
    PhysicalProperties* body = nonOwnedWalk_[i];
    // Taken out by a callback earlier in this pass.
    if (nonOwnedChanges_ != changes && nonOwnedBodies_.count(body) == 0) continue;
    update(h, body);
  }
}

void TilePhysicsEngine::zonePass(double h) {
  bool anyRemoved = false;
  for (PhysicalProperties* body : zoneBodies_) {
    if (body->removed) {
      anyRemoved = true;
      continue;
    }
    update(h, body);
  }
  if (!anyRemoved) return;
  // A removed static zone is never freed before its engine: only its acting ends.
  for (PhysicalProperties* body : zoneBodies_)
    if (body->removed) retire(body);
  zoneBodies_.erase(std::remove_if(zoneBodies_.begin(), zoneBodies_.end(),
                                   [](const PhysicalProperties* body) { return body->removed; }),
                    zoneBodies_.end());
}

void TilePhysicsEngine::retire(PhysicalProperties* body) {
  while (tree_.remove(body)) {
  }
}

void TilePhysicsEngine::forget(PhysicalProperties* body) {
  retire(body);
  const auto parent = attachedTo_.find(body);
  if (parent != attachedTo_.end()) {
    auto& siblings = attachedChildren_[parent->second];
    const auto gone = std::remove(siblings.begin(), siblings.end(), body);
    listedChildren_ -= static_cast<size_t>(siblings.end() - gone);
    siblings.erase(gone, siblings.end());
    attachedTo_.erase(parent);
  }
  clearAttachedChildrenTo(body);
  attachedChildren_.erase(body);
  zoneBodies_.erase(std::remove(zoneBodies_.begin(), zoneBodies_.end(), body), zoneBodies_.end());
}

void TilePhysicsEngine::update(double dt, PhysicalProperties* body) {
  updateInstantaneousState(body, std::min(SUB_STEP, dt));
  // An opt-out body still moves by its velocity and gravity (fragments fly); it is never
  // pushed and finds no pairs itself. What must stay put has neither.
  if (body->resolveOptOut) return;
  findPotentiallyCollidingPairsWith(body);
  handleAllPairsFor(body);
}

void TilePhysicsEngine::updateInstantaneousState(PhysicalProperties* body, double h) {
  if (!body->needsUpdate) return;
  Vector2& v = body->velocity;
  Vector2& carried = body->carriedVelocity;

  float dy;
  if (body->gravity) {
    if (std::fabs(carried.y) > epsilon_ && carried.y < 0.0f && v.y <= 0.0f) {
      // Riding a platform that moves down: follow it instead of falling freely.
      dy = static_cast<float>(carried.y * h - 4.0 * h * h);
      v.y = 0.0f;
    } else {
      const float halfG = 0.5f * body->g;
      dy = static_cast<float>(v.y * h + halfG * h * h);
      v.y = v.y + (body->g + body->acceleration.y) * static_cast<float>(h);
    }
    const float fastestFall = -body->maxSpeedDown * body->speedDownFactor;
    if (v.y < fastestFall) v.y = fastestFall;
    if (v.y > body->maxSpeedUp) v.y = body->maxSpeedUp;
  } else {
    dy = static_cast<float>(v.y * h);
  }

  // A massless body feels no friction force; dividing by its mass would give NaN.
  if (body->friction > epsilon_ && std::fabs(v.x) > epsilon_ && body->mass != 0.0f) {
    const float d = static_cast<float>(std::fabs(body->friction * body->mass * Physics::DEFAULT_GRAVITY) / body->mass * h);
    if (v.x > 0.0f) {
      v.x = std::max(0.0f, v.x - d);
    } else {
      v.x = std::min(0.0f, v.x + d);
    }
  }

  // A viscosity of 0 or less (or NaN) from a script would stop or reverse the body, or give NaN.
  const float viscosity = body->viscosity > 0.0f ? body->viscosity : Physics::DEFAULT_VISCOSITY;
  body->bb.y += dy;
  body->bb.x += (v.x + carried.x) * (1.0f / viscosity) * h;
  carried.x = 0.0f;

  // The tree's box of a body is its bb.
  tree_.reinsert(body, body->bb);
}

void TilePhysicsEngine::findPotentiallyCollidingPairsWith(PhysicalProperties* body) {
  if (!walking_ || !boxesKnown_) {
    tree_.refreshAll();
    boxesKnown_ = walking_;
  }
  tree_.queryIndexed(body->bb, &candidates_, true);
  for (const PhysicalProperties* other : candidates_) Prefetch(other);
  if (compareWithScan_) {
    tree_.query(body->bb, &scanCandidates_, true);
    if (!std::equal(candidates_.begin(), candidates_.end(), scanCandidates_.begin(), scanCandidates_.end())) {
      ++broadPhaseMismatches_;
    }
  }
}

bool TilePhysicsEngine::collisionWhitelisted(PhysicalProperties* a, PhysicalProperties* b) {
  // Most lists are empty; asking an empty set still hashes.
  const auto holds = [](const std::unordered_set<int32_t>& list, int32_t value) {
    return !list.empty() && list.count(value) > 0;
  };
  return holds(b->behaviourWhitelist, a->behaviour) || holds(a->behaviourWhitelist, b->behaviour) ||
         holds(b->typeWhitelist, a->type) || holds(a->typeWhitelist, b->type);
}

void TilePhysicsEngine::handleAllPairsFor(PhysicalProperties* body) {
  body->viscosity = Physics::DEFAULT_VISCOSITY;
  body->maxSpeedDown = Physics::DEFAULT_MAX_SPEED;
  body->maxSpeedUp = Physics::DEFAULT_MAX_SPEED;
  body->g = Physics::DEFAULT_GRAVITY;
  clearAttachedChildrenTo(body);
  if (!isAttachedToNode(body)) body->carriedVelocity.y = 0.0f;

  for (PhysicalProperties* other : candidates_) {
    if (other == body) continue;
    if (other->removed) {
      retire(other);
      continue;
    }
    if (!collisionWhitelisted(body, other)) {
      // An earlier push in this pass may have separated them.
      if (!Culling::Overlap(body->bb, other->bb)) continue;
      if (other->isLiquidOrGas) {
        if (body->affectedByLiquids) {
          if (std::fabs(other->viscosity - Physics::DEFAULT_VISCOSITY) > epsilon_) body->viscosity = other->viscosity;
          if (std::fabs(other->maxSpeedDown - Physics::DEFAULT_MAX_SPEED) > epsilon_) {
            body->maxSpeedDown = other->maxSpeedDown;
          }
          if (std::fabs(other->maxSpeedUp - Physics::DEFAULT_MAX_SPEED) > epsilon_) body->maxSpeedUp = other->maxSpeedUp;
        }
        if (body->inheritGravity && std::fabs(other->g - Physics::DEFAULT_GRAVITY) > epsilon_) body->g = other->g;
      }
      if ((other->resolveDynamic && body->resolveStatic) || other->interactionType == Physics::DYN_STOPPER) {
        resolveCollision(body, other);
      }
    }
    callBack(body, other);
  }
  // Pushes above moved only this body.
  if (boxesKnown_) tree_.refresh(body, body->bb);
}

void TilePhysicsEngine::callBack(PhysicalProperties* body, PhysicalProperties* other) {
  if (body->owner != nullptr) {
    boxesKnown_ = false;
    body->owner->onCollide(body, other);
  }
  if (needsSignal(other)) {
    boxesKnown_ = false;
    other->owner->onCollide(other, body);
  }
}

void TilePhysicsEngine::resolveCollision(PhysicalProperties* a, PhysicalProperties* b) {
  if (b->interactionType == Physics::DYN_STOPPER && !a->affectedByDynamicStoppers) return;
  if (b->removed) return;
  if (a->owner != nullptr) boxesKnown_ = false;
  const BoundingBox* corrected = a->owner != nullptr ? a->owner->getCorrectedBoundingBox() : nullptr;
  detailedResolve(a, b, corrected != nullptr ? *corrected : a->bb, b->bb);
}

void TilePhysicsEngine::detailedResolve(PhysicalProperties* a, PhysicalProperties* b, const BoundingBox& contactBox,
                                        const BoundingBox& obstacleBox) {
  if (a->interactionType == Physics::EDGE_PORTAL) return;
  // Copies: either box may be the body's own box, which this changes.
  const BoundingBox contact = contactBox;
  const BoundingBox obstacle = obstacleBox;
  const glm::vec4 normal = edgeDetector_.findNormal(contact, obstacle);
  const int nx = static_cast<int>(normal.x);
  const int ny = static_cast<int>(normal.y);
  const float bottom = a->bb.y - a->bb.height;

  if (ny == 1 && (b->collisionMode & Physics::TOP_FACE)) {
    const bool soft = b->interactionType == Physics::SOFT_COLLIDER || b->softCollider;
    if (soft && a->dropDown) return;
    float offset = (contact.y - contact.height) - bottom;
    if (std::fabs(offset) < epsilon_) offset = 0.0f;
    if (soft && (a->velocity.y > 0.0f || obstacle.y >= bottom + SOFT_PASS_DEPTH)) return;
    a->bb.y = obstacle.y + a->bb.height - offset;
    a->dropDown = false;
    if (a->velocity.y < 0.0f) a->velocity.y = 0.0f;
    a->carriedVelocity = b->velocity;
    if (b->velocity.y < -epsilon_) {
      a->bb.y -= RIDER_SINK;
      attachToNode(a, b);
    }
  } else if (ny == -1 && (b->collisionMode & Physics::BOTTOM_FACE)) {
    a->bb.y = obstacle.y - obstacle.height;
    if (a->velocity.y > 0.0f) a->velocity.y = 0.0f;
  } else if (nx == 1 && (b->collisionMode & Physics::RIGHT_FACE)) {
    a->bb.x = obstacle.x + obstacle.width;
    a->velocity.x = 0.0f;
  } else if (nx == -1 && (b->collisionMode & Physics::LEFT_FACE)) {
    a->bb.x = obstacle.x - contact.width;
    a->velocity.x = 0.0f;
  }
}

bool TilePhysicsEngine::placeBeside(PhysicalProperties* body, int side, float limit) {
  const float from = body->bb.x;
  const CollisionMode face = side > 0 ? Physics::RIGHT_FACE : Physics::LEFT_FACE;
  // What a pass would push the body out of sideways; a floor it stands in is under it.
  const auto wall = [&](PhysicalProperties* other) {
    if (!other->resolveDynamic || !body->resolveStatic || (other->collisionMode & face) == 0) return false;
    if (collisionWhitelisted(body, other)) return false;
    return static_cast<int>(edgeDetector_.findNormal(body->bb, other->bb).x) != 0;
  };
  // Every move goes the same way, past one solid, so none is met twice.
  for (bool moved = true; moved;) {
    moved = false;
    for (PhysicalProperties* other : boxCast(body, body->bb)) {
      if (!wall(other)) continue;
      const float beside = side > 0 ? other->bb.x + other->bb.width : other->bb.x - body->bb.width;
      if ((beside - body->bb.x) * static_cast<float>(side) <= 0.0f) continue;
      body->bb.x = beside;
      moved = true;
      break;
    }
    if (side > 0 ? body->bb.x + body->bb.width > limit : body->bb.x < limit) {
      body->bb.x = from;
      return false;
    }
  }
  return body->bb.x != from;
}

std::list<PhysicalProperties*> TilePhysicsEngine::boxCast(const PhysicalProperties* self, const BoundingBox& box) {
  tree_.query(box, &queryResults_, true);
  std::list<PhysicalProperties*> result;
  for (PhysicalProperties* body : queryResults_) {
    if (body == self || body->interactionType == Physics::DYN_STOPPER) continue;
    if (body->removed) {
      retire(body);
      continue;
    }
    if (culling_.hasPartialOverlap(body->bb, box)) result.push_back(body);
  }
  return result;
}

std::list<PhysicalProperties*> TilePhysicsEngine::rayCast(const PhysicalProperties* self, const Vector2& origin,
                                                          const Vector2& direction, float length) {
  // A zero direction has no normal form; it meets nothing.
  if (direction.x == 0.0f && direction.y == 0.0f) return {};
  const Vector2 r = direction.normalize() * length;
  const Vector2 o = origin;
  const Vector2 e(o.x + r.x, o.y + r.y);
  const BoundingBox span = r.boundingBox();
  const BoundingBox area = CreateCenteredBB(o.x, o.y, span.width, span.height);
  tree_.query(area, &queryResults_, true);

  // The line through o and e: F is 0 on it and changes sign across it.
  const auto side = [&](float x, float y) { return (e.y - o.y) * x + (o.x - e.x) * y + (o.y * e.x - o.x * e.y); };
  std::list<PhysicalProperties*> result;
  for (PhysicalProperties* body : queryResults_) {
    if (body == self || body->interactionType == Physics::DYN_STOPPER) continue;
    if (body->removed) {
      retire(body);
      continue;
    }
    const BoundingBox& b = body->bb;
    if (!culling_.hasPartialOverlap(b, area)) continue;
    const float left = b.x;
    const float right = b.x + b.width;
    const float top = b.y;
    const float bottom = b.y - b.height;
    const float corners[4] = {side(left, top), side(right, top), side(left, bottom), side(right, bottom)};
    const bool allBelow = std::all_of(std::begin(corners), std::end(corners), [](float f) { return f < 0.0f; });
    const bool allAbove = std::all_of(std::begin(corners), std::end(corners), [](float f) { return f > 0.0f; });
    if (allBelow || allAbove) continue;
    if ((o.x > right && e.x > right) || (o.x < left && e.x < left) || (o.y > top && e.y > top) ||
        (o.y < bottom && e.y < bottom)) {
      continue;
    }
    result.push_back(body);
  }
  return result;
}

} // namespace Velkor
