#pragma once

#include <zlib.h>

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace Velkor::IO {

// A read-only stream buffer over a source that is gzip- or zlib-compressed as a
// whole or stored raw; the first two bytes decide (1F 8B gzip; 78 01, 78 9C or 78 DA
// zlib; anything else raw). Damaged or cut-short compressed data raise
// std::runtime_error naming the source.
class InflateStreamBuffer : public std::streambuf {
public:
  static constexpr size_t BUFFER_SIZE = 1 << 20;
  // Inflated data is served in chunks of at most this size.
  static constexpr size_t OUTPUT_CHUNK = 1 << 16;

  InflateStreamBuffer(std::istream& source, std::string name, size_t bufferSize = BUFFER_SIZE);
  ~InflateStreamBuffer() override;
  InflateStreamBuffer(const InflateStreamBuffer&) = delete;
  InflateStreamBuffer& operator=(const InflateStreamBuffer&) = delete;

  bool compressed() const { return mode_ == Mode::Inflate; }

protected:
  int_type underflow() override;

private:
  enum class Mode { Undecided, Raw, Inflate };

  // Reads the next chunk of the source into the input buffer; false at its end.
  bool fillInput();
  void decideMode();
  int_type inflateMore();
  [[noreturn]] void fail(const std::string& what) const;

  std::istream& source_;
  std::string name_;
  // Left unfilled: only the bytes read or inflated into them are ever looked at. The
  // output buffer is made when inflating.
  size_t bufferSize_;
  size_t outputSize_;
  std::unique_ptr<char[]> input_;
  std::unique_ptr<char[]> output_;
  Mode mode_ = Mode::Undecided;
  z_stream zlib_{};
  bool zlibReady_ = false;
  bool finished_ = false;
};

// A file opened through IO::InputFile (so refused when it is not a regular file of at most
// limit bytes) and read through InflateStreamBuffer. Refusals raise IO::ReadError naming
// the file, and so does a read error or a file that grows past limit meanwhile; damaged
// compressed data raise std::runtime_error naming it.
class InflateFileStream : public std::istream {
public:
  InflateFileStream(const std::string& path, std::size_t limit,
                    size_t bufferSize = InflateStreamBuffer::BUFFER_SIZE);
  ~InflateFileStream() override;

private:
  class FileSource;
  std::unique_ptr<FileSource> file_;
  std::unique_ptr<InflateStreamBuffer> buffer_;
};

} // namespace Velkor::IO
