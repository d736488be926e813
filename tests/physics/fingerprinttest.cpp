// Crowded rooms stepped for a second, every body's box and velocities hashed bit for bit: any
// change in what the step computes, or in the order it resolves bodies and candidates in,
// changes the hash. That order follows the bodies' addresses, so they are placed at one fixed
// address in every run and every build.
#include "physics/tilephysicsengine.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <vector>

using namespace Velkor;

namespace {

constexpr float TILE = 0.2f;
constexpr float FLOOR_TOP = -0.5f;
constexpr int COLUMNS = 270;

struct QuietOwner : Collider {
  void onCollide(PhysicalProperties*, PhysicalProperties*) override {}
};

// Bodies at a fixed address, or none when the system will not map it.
class FixedBodies {
public:
  explicit FixedBodies(size_t count) : count_(count), bytes_(count * sizeof(PhysicalProperties)) {
    void* wanted = reinterpret_cast<void*>(uintptr_t(0x5a0000000000));
    void* got = mmap(wanted, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED) return;
    if (got != wanted) {
      munmap(got, bytes_);
      return;
    }
    bodies_ = static_cast<PhysicalProperties*>(got);
    for (size_t i = 0; i < count_; ++i) ::new (static_cast<void*>(bodies_ + i)) PhysicalProperties();
  }
  ~FixedBodies() {
    if (bodies_ == nullptr) return;
    for (size_t i = 0; i < count_; ++i) bodies_[i].~PhysicalProperties();
    munmap(bodies_, bytes_);
  }
  FixedBodies(const FixedBodies&) = delete;
  FixedBodies& operator=(const FixedBodies&) = delete;

  bool mapped() const { return bodies_ != nullptr; }
  PhysicalProperties& operator[](size_t i) { return bodies_[i]; }
  size_t size() const { return count_; }

private:
  size_t count_;
  size_t bytes_;
  PhysicalProperties* bodies_ = nullptr;
};

void Mix(uint64_t& hash, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  hash = (hash ^ bits) * 0x100000001b3ull;
}

struct Room {
  int bodies;
  int ownedEvery;  // one body in this many has an owner; 0 for none
  uint64_t fingerprint;
};

class PhysicsFingerprint : public ::testing::TestWithParam<Room> {};

TEST_P(PhysicsFingerprint, CrowdedRoomStepsToTheSameBits) {
  const Room room = GetParam();
  std::vector<BoundingBox> floor;
  for (float x = -14.0f; x < 14.0f; x += TILE) floor.push_back({x, FLOOR_TOP, TILE, TILE});
  FixedBodies bodies(floor.size() + static_cast<size_t>(room.bodies));
  if (!bodies.mapped()) GTEST_SKIP() << "the fixed address is not available here";

  TilePhysicsEngine engine;
  std::deque<QuietOwner> owners;
  // Bodies and floor tiles are filed in turn, so that the sets' order is not simply that of
  // the addresses.
  size_t next = 0;
  for (int i = 0; i < room.bodies || next < floor.size(); ++i) {
    if (next < floor.size() && (i % 3 == 0 || i >= room.bodies)) {
      PhysicalProperties& tile = bodies[next];
      tile.physicsType = Physics::STATIC;
      tile.gravity = false;
      tile.resolveOptOut = true;
      tile.bb = floor[next++];
      engine.addNonOwnedProperty(&tile);
    }
    if (i >= room.bodies) continue;
    PhysicalProperties& body = bodies[floor.size() + static_cast<size_t>(i)];
    body.affectedByDynamicStoppers = true;
    body.bb = {-13.5f + 0.1f * (i % COLUMNS), FLOOR_TOP + 0.1f + 0.08f * (i / COLUMNS), 0.05f, 0.05f};
    // Some slide, so that bodies also cross columns and nodes.
    if (i % 7 == 0) body.velocity.x = 0.4f * static_cast<float>(i % 5) - 0.8f;
    if (room.ownedEvery != 0 && i % room.ownedEvery == 0) body.owner = &owners.emplace_back();
    engine.addNonOwnedProperty(&body);
  }
  engine.stepSimulation(1.0);

  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < bodies.size(); ++i) {
    const PhysicalProperties& body = bodies[i];
    for (float value : {body.bb.x, body.bb.y, body.bb.width, body.bb.height, body.velocity.x, body.velocity.y,
                        body.carriedVelocity.x, body.carriedVelocity.y}) {
      Mix(hash, value);
    }
  }
  EXPECT_EQ(hash, room.fingerprint) << std::hex << "0x" << hash;
}

INSTANTIATE_TEST_SUITE_P(Rooms, PhysicsFingerprint,
                         ::testing::Values(Room{500, 10, 0x86c75d91aa449859ull}, Room{2000, 0, 0x10ca92cc3e2ed3beull},
                                           Room{5000, 0, 0x8657b158e378066full}),
                         [](const ::testing::TestParamInfo<Room>& info) {
                           return std::to_string(info.param.bodies) + "Bodies";
                         });

} // namespace
