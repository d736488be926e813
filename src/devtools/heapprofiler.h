#pragma once

#include "core/poolallocator.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Velkor::Heaps {

// The four numbers of one pool snapshot.
struct Snapshot {
  uint64_t bytesUsed = 0;
  uint64_t heapSize = 0;
  uint64_t alignment = 0;
  uint64_t objectSize = 0;
};

// One snapshot of one pool with its series name and colour ("#rrggbb").
struct ProfilerData {
  uint64_t bytesUsed = 0;
  uint64_t heapSize = 0;
  uint64_t alignment = 0;
  uint64_t objectSize = 0;
  std::string name;
  std::string color;
};

class Profiler {
public:
  virtual ProfilerData sample() = 0;
  virtual ~Profiler() = default;
};

// The probe of the pool of T; reads the pool's counters and changes nothing.
template <typename T>
class TypeProfiler : public Profiler {
public:
  TypeProfiler(std::string name, std::string color)
      : name_(std::move(name)), color_(std::move(color)), pool_(&PoolAllocator<T>::get()) {}

  ProfilerData sample() override {
    return {pool_->bytesUsed(), pool_->heapSize(), pool_->alignment(), pool_->objectSize(), name_, color_};
  }

private:
  std::string name_;
  std::string color_;
  PoolAllocator<T>* pool_;
};

// Rewrites "profiler.json" in the working directory with the latest sample of every
// registered probe, once per sample period, while enabled.
class HeapProfiler {
public:
  using Clock = std::chrono::steady_clock;

  HeapProfiler(bool enabled, long sampleTime, std::function<Clock::time_point()> now = Clock::now);

  // Not owned; a probe added twice is sampled twice.
  void addSubProfiler(Profiler* profiler);
  // Once per frame. A period of 0 or less samples every frame. A failed write is
  // ignored and tried again next period.
  void tick();

private:
  bool enabled_;
  int64_t sampleTime_;
  std::function<Clock::time_point()> now_;
  Clock::time_point lastSample_;
  std::vector<Profiler*> profilers_;
};

extern const std::string PROFILER_FILE;

} // namespace Velkor::Heaps

namespace Velkor::Serialization::JSON {

// One record as compact JSON: no blanks, strings written as they are.
std::string stringify(const Heaps::ProfilerData& data);
std::string stringify(const Heaps::Snapshot& snapshot);

} // namespace Velkor::Serialization::JSON
