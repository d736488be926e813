#pragma once

namespace Velkor {

struct PhysicalProperties;

// What every particle's body is: it neither hurts, nor is hit, nor pushes or is pushed.
void MakeInertParticle(PhysicalProperties* body);

} // namespace Velkor
