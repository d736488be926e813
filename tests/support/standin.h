#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Velkor::Tests {

// What a reader of whole files must refuse at once when it stands in a file's place: a
// named pipe, a link to a device, or a regular file one byte larger than the reader
// allows (sparse, so it costs no disk).
class StandIn {
public:
  enum Kind { Pipe, Device, Oversized };

  StandIn(Kind kind, const std::string& path, std::size_t limit);
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // "a named pipe", "a link to a device" or "an oversized file", for test traces.
  const char* what() const;
  // A part of the refusal's reason that only this stand-in gives.
  std::string reason() const;

private:
  class PipeWriter;

  Kind kind_;
  std::size_t limit_;
  std::unique_ptr<PipeWriter> writer_;
};

// A named pipe in the place of a file the game writes, held open at both ends here: a writer
// that lost its guard neither waits for a reader nor for room in the pipe, and what it wrote
// is counted instead of the test hanging. Like StandIn's pipe, it reaches the pipe through a
// link of its own.
class DrainedPipe {
public:
  explicit DrainedPipe(const std::string& path);
  ~DrainedPipe();
  DrainedPipe(const DrainedPipe&) = delete;
  DrainedPipe& operator=(const DrainedPipe&) = delete;

  // Bytes written into the pipe so far, those still in it included.
  std::size_t received();

private:
  class Drain;
  std::unique_ptr<Drain> drain_;
};

} // namespace Velkor::Tests
