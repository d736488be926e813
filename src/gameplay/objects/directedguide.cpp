/*
 * Picks a guide's steering rule from its track name and lets an event reverse it. Create reads the
 * number, looks it up in MAKERS and builds a DirectedKind, which pairs a normal rule with its
 * reverse; the handler flips reversed_, which chooses between the two on the next call. The rules
 * keep no state: a turning rule compares the body's centre with the guide's anew each time and
 * sets the whole velocity.
 */
#include "gameplay/objects/directedguide.h"

#include "core/exceptions.h"
#include "render/animation.h"
#include "render/surface.h"

#include <stdexcept>
#include <string>

namespace Velkor {

namespace DirectedRules {

namespace {

constexpr float S = Guide::SPEED;

Point CentreOf(const PhysicalProperties* body) { return GetCenterPointOfBB(body->bb); }

void Set(PhysicalProperties* body, float vx, float vy) { body->velocity = Vector2(vx, vy); }

} // namespace

void Left(const Point&, PhysicalProperties* body) { Set(body, -S, 0.0f); }
void Right(const Point&, PhysicalProperties* body) { Set(body, S, 0.0f); }
void Up(const Point&, PhysicalProperties* body) { Set(body, 0.0f, S); }
void Down(const Point&, PhysicalProperties* body) { Set(body, 0.0f, -S); }

// A horizontal first leg turns once the centre is strictly past the guide's; a vertical
// one as soon as it reaches it.
void LeftDown(const Point& g, PhysicalProperties* body) {
  // With the guide at x 2.0, a centre at 2.0 still goes left and one at 1.99 goes down. The second
  // leg has no x speed, so the centre stays past the guide and the answer holds.
  CentreOf(body).x >= g.x ? Set(body, -S, 0.0f) : Set(body, 0.0f, -S);
}
void LeftUp(const Point& g, PhysicalProperties* body) {
  CentreOf(body).x >= g.x ? Set(body, -S, 0.0f) : Set(body, 0.0f, S);
}
void RightDown(const Point& g, PhysicalProperties* body) {
  CentreOf(body).x <= g.x ? Set(body, S, 0.0f) : Set(body, 0.0f, -S);
}
void RightUp(const Point& g, PhysicalProperties* body) {
  CentreOf(body).x <= g.x ? Set(body, S, 0.0f) : Set(body, 0.0f, S);
}
void UpRight(const Point& g, PhysicalProperties* body) {
  // Equality already turns here: with the guide at y 3.0, a centre at 2.99 climbs and one at 3.0
  // goes right.
  CentreOf(body).y < g.y ? Set(body, 0.0f, S) : Set(body, S, 0.0f);
}
void UpLeft(const Point& g, PhysicalProperties* body) {
  CentreOf(body).y < g.y ? Set(body, 0.0f, S) : Set(body, -S, 0.0f);
}
void DownRight(const Point& g, PhysicalProperties* body) {
  CentreOf(body).y > g.y ? Set(body, 0.0f, -S) : Set(body, S, 0.0f);
}
void DownLeft(const Point& g, PhysicalProperties* body) {
  CentreOf(body).y > g.y ? Set(body, 0.0f, -S) : Set(body, -S, 0.0f);
}

} // namespace DirectedRules

namespace {

using Maker = DirectedGuide* (*)(Surface*, EventAggregator*, int);

// A constructor has no address, so each kind gets a plain function that the table can point to.
template <typename T>
DirectedGuide* Make(Surface* surface, EventAggregator* hub, int id) {
  return new T(surface, hub, id);
}

// By the number the track name starts with.
const Maker MAKERS[DirectedGuide::KINDS] = {
    Make<UpRightGuide>,  Make<RightDownGuide>, Make<LeftDownGuide>,  Make<UpLeftGuide>,
    Make<LeftGuide>,     Make<UpGuide>,        Make<LeftUpGuide>,    Make<DownLeftGuide>,
    Make<DownRightGuide>, Make<RightUpGuide>,  Make<RightGuide>,     Make<DownGuide>,
};

} // namespace

DirectedGuide* DirectedGuide::Create(Surface* surface, EventAggregator* hub, int id) {
  if (!surface->animation) throw EntityException("it has no animation to take its kind from");
  const std::string track = surface->animation->currentTrack();
  int kind;
  try {
    // std::stoi reads the leading number and ignores what follows: "10_a" gives 10, the entry for
    // RightGuide.
    kind = std::stoi(track);
  } catch (const std::invalid_argument&) {
    throw EntityException("its track '" + track + "' does not start with a number");
  } catch (const std::out_of_range&) {
    throw EntityException("its track '" + track + "' holds a number beyond the int range");
  }
  // A number without a kind is not an error: 12 gives nullptr, which the caller has to test for.
  // The check also keeps the index below inside MAKERS.
  if (kind < 0 || kind >= KINDS) return nullptr;
  return MAKERS[kind](surface, hub, id);
}

DirectedGuide::DirectedGuide(Surface* surface, EventAggregator* hub, int id) : Guide(surface, id), hub_(hub) {
  hub_->subscribe<Event::ToggleReversePlatform>(this);
}

// Undoes the constructor's subscription, so hub_ must still be alive when the guide is destroyed.
DirectedGuide::~DirectedGuide() { hub_->unsubscribe<Event::ToggleReversePlatform>(this); }

// A second event restores the normal rule.
void DirectedGuide::handle(const Event::ToggleReversePlatform&) { reversed_ = !reversed_; }

} // namespace Velkor
