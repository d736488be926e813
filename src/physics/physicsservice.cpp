/*
 * Turns one level surface into a body in the engine. RegisterBody picks a collision body or falls
 * back to RegisterInteractionBody, and both hand the engine the surface's slot.
 */
#include "physics/physicsservice.h"

namespace Velkor::PhysicsService {

namespace {

// A surface of level kind 2 gets a body a hair smaller than itself, about the same centre.
constexpr int SHRUNK_KIND = 2;
constexpr float SHRINK = 0.001f;

PhysicsObjectType PhysicsTypeOf(const SurfaceProperty& property, const SurfaceBody& surface) {
  // Overrides other than 1 and 2 leave the property's own physics type in force.
  if (surface.physicsOverride == 1) return Physics::DYNAMIC;
  if (surface.physicsOverride == 2) return Physics::STATIC;
  return property.physics;
}

} // namespace

void RegisterInteractionBody(const SurfaceProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface) {
  if (property.type == 0) return;
  // Takes property.physics directly, so physicsOverride has no effect on interaction-only bodies.
  engine->registerInteractionOnly(property.type, property.physics, property.behaviour, surface.box, surface.slot);
}

void RegisterBody(const SurfaceProperty& property, TilePhysicsEngine* engine, const SurfaceBody& surface) {
  // At depth 0.5, for example, a property without treatAsCollider gets no collision body.
  if (surface.depth != 0.0f && !property.treatAsCollider) {
    RegisterInteractionBody(property, engine, surface);
    return;
  }
  PhysicalProperties* body = engine->registerCollisionProperties(
    PhysicsTypeOf(property, surface), property.type, property.behaviour, property.signal, 0.0f, property.baseDamage,
    surface.box, property.gravity, property.activated, property.resolve, surface.kind, surface.slot);
  // Shrinks the box the engine stored in the body, so this must follow registration; surface.box
  // keeps its size.
  if (surface.kind == SHRUNK_KIND) body->bb = ShrinkUniformBB(body->bb, SHRINK);
}

} // namespace Velkor::PhysicsService
