#pragma once

#include "gameplay/objects/guide.h"

namespace Velkor {

// The steering rules of the guides of object types 9 to 19 (c the body's centre, g the guide's).
namespace GuideRules {
// Starts a body without vertical motion downwards; leaves a vertical run alone.
void Vertical(const Point& g, PhysicalProperties* body);
// Starts a body without horizontal motion to the right; leaves a horizontal run alone.
void Horizontal(const Point& g, PhysicalProperties* body);
// The corners of a rectangular loop, named by the compass corner they sit in: a body keeps
// going until its centre reaches the guide centre on its axis, then leaves by the other side.
void AngledSW(const Point& g, PhysicalProperties* body);
void AngledSE(const Point& g, PhysicalProperties* body);
void AngledNW(const Point& g, PhysicalProperties* body);
void AngledNE(const Point& g, PhysicalProperties* body);
// The ends of straight tracks send the body back on their one axis.
void StopperLeft(const Point& g, PhysicalProperties* body);
void StopperRight(const Point& g, PhysicalProperties* body);
void StopperUp(const Point& g, PhysicalProperties* body);
void StopperDown(const Point& g, PhysicalProperties* body);
// A crossing steers nothing.
void Intersection(const Point& g, PhysicalProperties* body);
} // namespace GuideRules

// A guide whose kind is one rule.
template <void (*RULE)(const Point&, PhysicalProperties*)>
class RuleGuide : public Guide {
public:
  RuleGuide(Surface* surface, int id) : Guide(surface, id) {}

protected:
  void guidePlatform(const Point& centre, PhysicalProperties* body) override { RULE(centre, body); }
};

using VerticalGuide = RuleGuide<GuideRules::Vertical>;
using HorizontalGuide = RuleGuide<GuideRules::Horizontal>;
using AngledGuideSW = RuleGuide<GuideRules::AngledSW>;
using AngledGuideSE = RuleGuide<GuideRules::AngledSE>;
using AngledGuideNW = RuleGuide<GuideRules::AngledNW>;
using AngledGuideNE = RuleGuide<GuideRules::AngledNE>;
using StopperGuideLeft = RuleGuide<GuideRules::StopperLeft>;
using StopperGuideRight = RuleGuide<GuideRules::StopperRight>;
using StopperGuideUp = RuleGuide<GuideRules::StopperUp>;
using StopperGuideDown = RuleGuide<GuideRules::StopperDown>;
using IntersectionGuide = RuleGuide<GuideRules::Intersection>;

} // namespace Velkor
