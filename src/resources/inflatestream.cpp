#include "resources/inflatestream.h"

#include "core/atomicfile.h"

#include <cstdint>
#include <stdexcept>

namespace Velkor::IO {

namespace {
bool IsGzip(unsigned char a, unsigned char b) { return a == 0x1F && b == 0x8B; }
bool IsZlib(unsigned char a, unsigned char b) { return a == 0x78 && (b == 0x01 || b == 0x9C || b == 0xDA); }
// Adds 32 to the window bits: zlib then accepts a gzip or a zlib header.
constexpr int AUTO_HEADER_WINDOW_BITS = 15 + 32;
} // namespace

InflateStreamBuffer::InflateStreamBuffer(std::istream& source, std::string name, size_t bufferSize)
    : source_(source), name_(std::move(name)), bufferSize_(bufferSize),
      outputSize_(bufferSize < OUTPUT_CHUNK ? bufferSize : OUTPUT_CHUNK), input_(new char[bufferSize]) {
  setg(nullptr, nullptr, nullptr);
}

InflateStreamBuffer::~InflateStreamBuffer() {
  if (zlibReady_) inflateEnd(&zlib_);
}

void InflateStreamBuffer::fail(const std::string& what) const { throw std::runtime_error(name_ + ": " + what); }

bool InflateStreamBuffer::fillInput() {
  source_.read(input_.get(), static_cast<std::streamsize>(bufferSize_));
  if (source_.bad()) fail("read error");
  zlib_.next_in = reinterpret_cast<Bytef*>(input_.get());
  zlib_.avail_in = static_cast<uInt>(source_.gcount());
  return zlib_.avail_in > 0;
}

void InflateStreamBuffer::decideMode() {
  fillInput();
  const auto* head = reinterpret_cast<const unsigned char*>(input_.get());
  if (zlib_.avail_in >= 2 && (IsGzip(head[0], head[1]) || IsZlib(head[0], head[1]))) {
    if (inflateInit2(&zlib_, AUTO_HEADER_WINDOW_BITS) != Z_OK) fail("cannot start decompression");
    zlibReady_ = true;
    mode_ = Mode::Inflate;
    output_.reset(new char[outputSize_]);
  } else {
    mode_ = Mode::Raw;
    // The bytes read to decide are the first ones served.
    setg(input_.get(), input_.get(), input_.get() + zlib_.avail_in);
    zlib_.avail_in = 0;
  }
}

InflateStreamBuffer::int_type InflateStreamBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (mode_ == Mode::Undecided) {
    decideMode();
    if (mode_ == Mode::Raw && gptr() < egptr()) return traits_type::to_int_type(*gptr());
  }
  if (mode_ == Mode::Raw) {
    if (!fillInput()) return traits_type::eof();
    setg(input_.get(), input_.get(), input_.get() + zlib_.avail_in);
    zlib_.avail_in = 0;
    return traits_type::to_int_type(*gptr());
  }
  return inflateMore();
}

InflateStreamBuffer::int_type InflateStreamBuffer::inflateMore() {
  while (!finished_) {
    if (zlib_.avail_in == 0 && !fillInput()) fail("the compressed data end early");
    zlib_.next_out = reinterpret_cast<Bytef*>(output_.get());
    zlib_.avail_out = static_cast<uInt>(outputSize_);
    const int result = inflate(&zlib_, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      // Another gzip member may follow, as with concatenated files.
      if (zlib_.avail_in > 0 || fillInput()) inflateReset(&zlib_);
      else finished_ = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      fail(std::string("damaged compressed data (") + (zlib_.msg != nullptr ? zlib_.msg : "unknown error") + ")");
    }
    const size_t produced = outputSize_ - zlib_.avail_out;
    if (produced > 0) {
      setg(output_.get(), output_.get(), output_.get() + produced);
      return traits_type::to_int_type(*gptr());
    }
  }
  return traits_type::eof();
}

// The file as a stream without a buffer of its own: reads go straight into the inflate
// buffer. Errors leave as the exceptions they were raised as, not as a bad state.
class InflateFileStream::FileSource : public std::streambuf {
public:
  FileSource(const std::string& path, std::size_t limit) : file_(path, limit), stream_(this) {
    stream_.exceptions(std::ios::badbit);
  }
  std::istream& stream() { return stream_; }
  std::size_t size() const { return file_.size(); }

protected:
  std::streamsize xsgetn(char* target, std::streamsize count) override {
    return static_cast<std::streamsize>(file_.read(target, static_cast<std::size_t>(count)));
  }
  int_type underflow() override {
    if (file_.read(&one_, 1) == 0) return traits_type::eof();
    setg(&one_, &one_, &one_ + 1);
    return traits_type::to_int_type(one_);
  }

private:
  InputFile file_;
  std::istream stream_;
  char one_ = 0;
};

InflateFileStream::InflateFileStream(const std::string& path, std::size_t limit, size_t bufferSize)
    : std::istream(nullptr), file_(std::make_unique<FileSource>(path, limit)) {
  // A small file needs no large buffer (a file that grows meanwhile is read in more chunks).
  if (file_->size() < bufferSize) bufferSize = file_->size() + 1;
  buffer_ = std::make_unique<InflateStreamBuffer>(file_->stream(), path, bufferSize);
  rdbuf(buffer_.get());
  // A decompression error reaches the caller as it was raised.
  exceptions(std::ios::badbit);
}

InflateFileStream::~InflateFileStream() = default;

} // namespace Velkor::IO
