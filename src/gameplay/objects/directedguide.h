#pragma once

#include "core/eventaggregator.h"
#include "gameplay/objects/guide.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

// The directed steering rules: straight ones always impose their direction; a two-direction
// rule moves the body in its first direction until its centre reaches the guide centre on
// that axis, then sends it off in the second.
namespace DirectedRules {
void Left(const Point& g, PhysicalProperties* body);
void Right(const Point& g, PhysicalProperties* body);
void Up(const Point& g, PhysicalProperties* body);
void Down(const Point& g, PhysicalProperties* body);
void LeftDown(const Point& g, PhysicalProperties* body);
void LeftUp(const Point& g, PhysicalProperties* body);
void RightDown(const Point& g, PhysicalProperties* body);
void RightUp(const Point& g, PhysicalProperties* body);
void UpRight(const Point& g, PhysicalProperties* body);
void UpLeft(const Point& g, PhysicalProperties* body);
void DownRight(const Point& g, PhysicalProperties* body);
void DownLeft(const Point& g, PhysicalProperties* body);
} // namespace DirectedRules

// A guide of object type 47 that always imposes a direction, with a reverse rule that runs
// the same path backwards. Every ToggleReversePlatform reverses all of a room's directed
// guides together.
class DirectedGuide : public Guide, public SubscribeTo<Event::ToggleReversePlatform> {
public:
  static constexpr int KINDS = 12;

  // The kind named by the number the surface's current track starts with; none for a
  // number outside 0 to 11. A track that starts with no number, a number beyond the int
  // range and a surface without animation throw EntityException naming the track.
  static DirectedGuide* Create(Surface* surface, EventAggregator* hub, int id);

  DirectedGuide(Surface* surface, EventAggregator* hub, int id);
  ~DirectedGuide() override;

  void handle(const Event::ToggleReversePlatform& event) override;
  bool reversed() const { return reversed_; }

private:
  bool reversed_ = false;
  EventAggregator* hub_;
};

// A directed kind: its normal rule and its reverse rule.
template <void (*NORMAL)(const Point&, PhysicalProperties*), void (*REVERSE)(const Point&, PhysicalProperties*)>
class DirectedKind : public DirectedGuide {
public:
  DirectedKind(Surface* surface, EventAggregator* hub, int id) : DirectedGuide(surface, hub, id) {}

protected:
  void guidePlatform(const Point& centre, PhysicalProperties* body) override {
    (reversed() ? REVERSE : NORMAL)(centre, body);
  }
};

using UpRightGuide = DirectedKind<DirectedRules::UpRight, DirectedRules::LeftDown>;
using RightDownGuide = DirectedKind<DirectedRules::RightDown, DirectedRules::UpLeft>;
using LeftDownGuide = DirectedKind<DirectedRules::LeftDown, DirectedRules::UpRight>;
using UpLeftGuide = DirectedKind<DirectedRules::UpLeft, DirectedRules::RightDown>;
using LeftGuide = DirectedKind<DirectedRules::Left, DirectedRules::Right>;
using UpGuide = DirectedKind<DirectedRules::Up, DirectedRules::Down>;
using LeftUpGuide = DirectedKind<DirectedRules::LeftUp, DirectedRules::DownRight>;
using DownLeftGuide = DirectedKind<DirectedRules::DownLeft, DirectedRules::RightUp>;
using DownRightGuide = DirectedKind<DirectedRules::DownRight, DirectedRules::LeftUp>;
using RightUpGuide = DirectedKind<DirectedRules::RightUp, DirectedRules::DownLeft>;
using RightGuide = DirectedKind<DirectedRules::Right, DirectedRules::Left>;
using DownGuide = DirectedKind<DirectedRules::Down, DirectedRules::Up>;

} // namespace Velkor
