/*
 * Turns pool samples into compact JSON and periodically replaces one file with the newest set. A
 * tick that falls due samples the registered probes in the order they were added, builds a single
 * array text and hands it to the atomic writer. The valueText overloads choose the JSON form by
 * argument type, so a snapshot nested in a record goes through the same pair builder as a plain
 * number.
 */
#include "devtools/heapprofiler.h"

#include "core/atomicfile.h"

#include <cinttypes>
#include <cstdio>
#include <exception>

namespace Velkor::Serialization::JSON {

namespace {

std::string valueText(const std::string& text) { return "\"" + text + "\""; }
std::string valueText(uint64_t number) {
  // The largest 64-bit value has 20 digits, so 24 bytes also leave room for the closing zero.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%" PRIu64, number);
  return buffer;
}
std::string valueText(const Heaps::Snapshot& snapshot) { return stringify(snapshot); }

std::string pairText(const char* key, const std::string& value) { return "\"" + std::string(key) + "\":" + value; }

// The pairs joined with "," in argument order; the caller adds the braces.
template <typename Value>
std::string _stringify_object(const char* key, const Value& value) {
  return pairText(key, valueText(value));
}

// Takes one key and value off the front and recurses until the two-argument overload ends it, so
// arguments must come in pairs.
template <typename Value, typename... Rest>
std::string _stringify_object(const char* key, const Value& value, const Rest&... rest) {
  return pairText(key, valueText(value)) + "," + _stringify_object(rest...);
}

} // namespace

std::string stringify(const Heaps::Snapshot& snapshot) {
  return "{" +
         _stringify_object("alignment", snapshot.alignment, "bytes_used", snapshot.bytesUsed, "heap_size",
                           snapshot.heapSize, "object_size", snapshot.objectSize) +
         "}";
}

std::string stringify(const Heaps::ProfilerData& data) {
  const Heaps::Snapshot snapshot{data.bytesUsed, data.heapSize, data.alignment, data.objectSize};
  return "{" + _stringify_object("snapshot", snapshot, "name", data.name, "color", data.color) + "}";
}

} // namespace Velkor::Serialization::JSON

namespace Velkor::Heaps {

const std::string PROFILER_FILE = "profiler.json";

// now_ is declared before lastSample_, so the clock is already stored when it is called here.
HeapProfiler::HeapProfiler(bool enabled, long sampleTime, std::function<Clock::time_point()> now)
    : enabled_(enabled), sampleTime_(sampleTime), now_(std::move(now)), lastSample_(now_()) {}

void HeapProfiler::addSubProfiler(Profiler* profiler) { profilers_.push_back(profiler); }

void HeapProfiler::tick() {
  if (!enabled_) return;
  const Clock::time_point now = now_();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastSample_).count();
  if (elapsed < sampleTime_) return;

  std::string text = "[";
  for (Profiler* profiler : profilers_) text += Serialization::JSON::stringify(profiler->sample()) + ",";
  // Drops the comma after the last record; without probes the text stays "[" and becomes "[]".
  if (!profilers_.empty()) text.pop_back();
  text += "]\n";
  try {
    // Replaced whole, so a reader between two writes always sees a complete array.
    IO::WriteFileAtomically(PROFILER_FILE, text);
  } catch (const std::exception&) {
    // Diagnostics only: the game goes on and the next period tries again.
  }
  // Also reached after a failed write, which therefore waits a full period.
  lastSample_ = now;
}

} // namespace Velkor::Heaps
