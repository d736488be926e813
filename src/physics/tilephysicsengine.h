#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"
#include "physics/culling.h"
#include "physics/edgedetector.h"
#include "physics/phys.h"
#include "physics/orderedset.h"
#include "physics/quadtree.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Velkor {

// The physics world of one room: axis-aligned bodies stepped in fixed 0.01 s sub-steps
// over a quadtree broad phase covering -15..15 on both axes.
class TilePhysicsEngine {
public:
  // Engine-owned bodies, keyed by address.
  using OwnedBodies = std::unordered_map<const PhysicalProperties*, std::unique_ptr<PhysicalProperties>>;

  static constexpr double SUB_STEP = 0.01;

  TilePhysicsEngine();
  ~TilePhysicsEngine();
  TilePhysicsEngine(const TilePhysicsEngine&) = delete;
  TilePhysicsEngine& operator=(const TilePhysicsEngine&) = delete;

  // A pooled body with the defaults, filed as dynamic when `type` is 1 and static otherwise;
  // its physicsType is left at the default.
  PhysicalProperties* getIndexedProperty(PhysicsObjectType type);
  PhysicalProperties* registerCollisionProperties(PhysicsObjectType physicsType, InteractionType interactionType,
                                                  BehaviourType behaviour, Signal signal, float mass,
                                                  float baseDamage, BoundingBox box, bool gravity, bool activated,
                                                  bool resolveDynamic, int kind, PhysicalProperties** out);
  // A body that only carries its object type and box: never stepped, resolved or found.
  void registerInteractionOnly(InteractionType interactionType, PhysicsObjectType physicsType,
                               BehaviourType behaviour, BoundingBox box, PhysicalProperties** out);

  // Bodies owned elsewhere (the player and its equipment).
  void addNonOwnedProperty(PhysicalProperties* body);
  // Stops stepping the body; it stays in the tree.
  void removeNonOwnedProperty(PhysicalProperties* body);

  void attachToNode(PhysicalProperties* child, PhysicalProperties* parent);
  bool isAttachedToNode(PhysicalProperties* body);
  void clearAttachedChildrenTo(PhysicalProperties* parent);
  bool needsSignal(PhysicalProperties* body) const;

  void stepSimulation(double dt);
  // One sub-step for one body: integration, then its pair pass unless it opts out.
  void update(double dt, PhysicalProperties* body);
  void updateInstantaneousState(PhysicalProperties* body, double h);
  void findPotentiallyCollidingPairsWith(PhysicalProperties* body);
  void handleAllPairsFor(PhysicalProperties* body);
  bool collisionWhitelisted(PhysicalProperties* a, PhysicalProperties* b);
  void resolveCollision(PhysicalProperties* a, PhysicalProperties* b);
  void detailedResolve(PhysicalProperties* a, PhysicalProperties* b, const BoundingBox& contact,
                       const BoundingBox& obstacle);
  // For a body put down inside solids rather than moved in (a room change's landing), which
  // the smaller overlap may push out on the far side of a wall: moves it along x just past
  // every solid that would push it out sideways, onto the side of sign `side`, the one it came
  // from, its edge on that side reaching `limit` at most. Where it does not fit it stays.
  // Whether it moved.
  bool placeBeside(PhysicalProperties* body, int side, float limit);

  // Bodies whose box the segment meets. The broad phase is a box centred on the origin, so
  // it reaches only half the length ahead; scripts are tuned to that reach.
  std::list<PhysicalProperties*> rayCast(const PhysicalProperties* self, const Vector2& origin,
                                         const Vector2& direction, float length);
  std::list<PhysicalProperties*> boxCast(const PhysicalProperties* self, const BoundingBox& box);

  const OwnedBodies& dynamicBodies() const { return dynamicBodies_; }
  const OwnedBodies& staticBodies() const { return staticBodies_; }
  const OwnedBodies& interactionBodies() const { return interactionBodies_; }
  const std::unordered_set<PhysicalProperties*>& nonOwnedBodies() const { return nonOwnedBodies_; }
  const std::vector<PhysicalProperties*>& zoneBodies() const { return zoneBodies_; }
  const QuadTree<PhysicalProperties*>& tree() const { return tree_; }

  // For tests: every broad phase is also answered by the tree's plain scan, and the
  // times the two differ (members or order) are counted.
  void compareBroadPhaseWithScan(bool on) { compareWithScan_ = on; }
  int broadPhaseMismatches() const { return broadPhaseMismatches_; }

private:
  // A body registered while a pass walks the sets; it joins them after the pass.
  struct StagedBody {
    OwnedBodies* set;
    std::unique_ptr<PhysicalProperties> body;
  };

  PhysicalProperties* file(OwnedBodies& set, std::unique_ptr<PhysicalProperties> body);
  void addZone(PhysicalProperties* body);
  void joinStaged();
  void dynamicPass(double h);
  void nonOwnedPass(double h);
  void zonePass(double h);
  // A removed body leaves the tree the first time a pass or a cast meets it, so nothing
  // finds it again. Static ones stay in their set, freed with the engine: a scripted
  // object that retires its own body still holds it.
  void retire(PhysicalProperties* body);
  // Drops a removed body from the tree and the attachment maps before it is freed.
  void forget(PhysicalProperties* body);
  void callBack(PhysicalProperties* body, PhysicalProperties* other);

  OwnedBodies dynamicBodies_;
  OwnedBodies staticBodies_;
  OwnedBodies interactionBodies_;
  std::unordered_set<PhysicalProperties*> nonOwnedBodies_;
  QuadTree<PhysicalProperties*> tree_;
  std::vector<PhysicalProperties*> zoneBodies_;
  // The broad phase's result, walked in the order a standard set filled the same way would
  // have, without a heap node per candidate.
  OrderedSet<PhysicalProperties*> candidates_;
  QuadTree<PhysicalProperties*>::ResultSet queryResults_;
  EdgeDetector edgeDetector_;
  Culling culling_;
  float epsilon_ = 1e-5f;
  std::unordered_map<PhysicalProperties*, PhysicalProperties*> attachedTo_;
  std::unordered_map<PhysicalProperties*, std::vector<PhysicalProperties*>> attachedChildren_;
  // How many children all the lists above hold together.
  size_t listedChildren_ = 0;

  bool walking_ = false;
  // Whether the tree's keys are the boxes of now: the engine re-keys what it moves itself,
  // and any owner code (callbacks) or the world outside a step may have moved anything.
  bool boxesKnown_ = false;
  bool compareWithScan_ = false;
  int broadPhaseMismatches_ = 0;
  QuadTree<PhysicalProperties*>::ResultSet scanCandidates_;
  std::vector<StagedBody> staged_;
  std::vector<PhysicalProperties*> stagedZones_;
  // The non-owned bodies in set order as of nonOwnedWalkOf_ changes to the set; callbacks
  // may add or remove some while a pass walks them.
  std::vector<PhysicalProperties*> nonOwnedWalk_;
  uint64_t nonOwnedChanges_ = 0;
  uint64_t nonOwnedWalkOf_ = 0;
};

} // namespace Velkor
