#include "audio/soundengine.h"

#include "core/exitstop.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Velkor::SoundEngine {

namespace {

const std::string SENDER = "SoundEngine";
// Four buffers of 4096 frames hold about a third of a second at 44.1 kHz: small enough to
// start at once, large enough that a pass every millisecond never lets them run dry.
constexpr int BUFFER_COUNT = 4;
constexpr long BUFFER_FRAMES = 4096;
constexpr auto UPDATE_PAUSE = std::chrono::milliseconds(1);

struct VorbisFileCloser {
  void operator()(OggVorbis_File* file) const {
    ov_clear(file);
    delete file;
  }
};
using VorbisFile = std::unique_ptr<OggVorbis_File, VorbisFileCloser>;

// Every link of a chained stream must share one layout, since the buffers of one source do.
bool SingleLayout(OggVorbis_File* file, std::string& reason) {
  const vorbis_info* first = ov_info(file, 0);
  if (!first || (first->channels != 1 && first->channels != 2) || first->rate <= 0) {
    reason = "only mono and stereo streams are played";
    return false;
  }
  for (long link = 1; link < ov_streams(file); ++link) {
    const vorbis_info* info = ov_info(file, link);
    if (!info || info->channels != first->channels || info->rate != first->rate) {
      reason = "its chained streams differ in layout";
      return false;
    }
  }
  return true;
}

// One streamed source. All decoding happens on the update thread, so a play request on the main
// thread costs a few OpenAL calls; each source has its own lock, held only briefly by either side.
class StreamSource final : public Source {
public:
  StreamSource(std::string name, VorbisFile file, Logger& logger, bool output)
      : name_(std::move(name)), file_(std::move(file)), logger_(logger), output_(output) {
    const vorbis_info* info = ov_info(file_.get(), 0);
    rate_ = static_cast<ALsizei>(info->rate);
    format_ = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    pcm_.resize(static_cast<size_t>(BUFFER_FRAMES * info->channels * 2)); // 16-bit samples
    const double total = ov_time_total(file_.get(), -1);
    duration_ = std::chrono::duration<double>(total > 0 ? total : 0.0);
  }

  ~StreamSource() override {
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(BUFFER_COUNT, buffers_);
  }

  // False when OpenAL has no source or buffer left.
  bool createOutput() {
    if (!output_) return true;
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
      source_ = 0;
      return false;
    }
    alGenBuffers(BUFFER_COUNT, buffers_);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &source_);
      source_ = 0;
      return false;
    }
    // Fixed at the listener and never attenuated: a plain 2-D sound.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    return true;
  }

  void setVolume(float volume) override {
    std::lock_guard<std::mutex> guard(lock_);
    if (source_) alSourcef(source_, AL_GAIN, volume);
  }

  bool isPlaying() const override {
    std::lock_guard<std::mutex> guard(lock_);
    if (!playing_ || source_) return playing_;
    // Silent: the sound counts as playing for as long as it would have lasted.
    return loop_ || std::chrono::steady_clock::now() - started_ < duration_;
  }

  void play2d(bool loop) override {
    std::lock_guard<std::mutex> guard(lock_);
    halt();
    loop_ = loop;
    playing_ = true;
    startPending_ = source_ != 0;
    started_ = std::chrono::steady_clock::now();
  }

  void stop() override {
    std::lock_guard<std::mutex> guard(lock_);
    halt();
    playing_ = false;
    startPending_ = false;
  }

  // Starts a requested play from the beginning and refills the buffers OpenAL has finished with;
  // called by the update thread.
  void update() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!playing_ || !source_) return;
    if (startPending_) {
      start();
      return;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      if (fill(buffer)) alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING) return;
    if (queued == 0) {
      playing_ = false;
      return;
    }
    // The stream ran dry before the end: carry on from where it stopped.
    alSourcePlay(source_);
    logger_.log(LOG_INFO, SENDER, "The stream of " + name_ + " ran dry and was restarted");
  }

private:
  // Silences the source and takes back every buffer.
  void halt() {
    if (!source_) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
  }

  void start() {
    startPending_ = false;
    ov_pcm_seek(file_.get(), 0);
    endOfStream_ = false;
    int queued = 0;
    for (ALuint buffer : buffers_) {
      if (!fill(buffer)) break;
      alSourceQueueBuffers(source_, 1, &buffer);
      ++queued;
    }
    if (queued == 0) {
      playing_ = false;
      return;
    }
    alSourcePlay(source_);
  }

  // Decodes the next piece of the stream into the buffer; false when nothing is left.
  bool fill(ALuint buffer) {
    size_t filled = 0;
    bool rewound = false;
    while (!endOfStream_ && filled < pcm_.size()) {
      int link = 0;
      const long n = ov_read(file_.get(), pcm_.data() + filled, static_cast<int>(pcm_.size() - filled),
                             0, 2, 1, &link);
      if (n > 0) {
        filled += static_cast<size_t>(n);
        rewound = false;
      } else if (n == OV_HOLE) {
        continue; // a gap in the data; decoding goes on after it
      } else if (n == 0 && loop_ && !rewound) {
        ov_pcm_seek(file_.get(), 0);
        rewound = true; // a second end in a row means an empty stream
      } else {
        if (n < 0)
          logger_.log(LOG_WARNING, SENDER, "Decoding stopped early in " + name_ + " (" + std::to_string(n) + ")");
        endOfStream_ = true;
      }
    }
    if (filled == 0) return false;
    alBufferData(buffer, format_, pcm_.data(), static_cast<ALsizei>(filled), rate_);
    return true;
  }

  const std::string name_;
  VorbisFile file_;
  mutable std::mutex lock_;
  Logger& logger_;
  const bool output_;
  ALsizei rate_ = 0;
  ALenum format_ = 0;
  std::vector<char> pcm_;
  ALuint source_ = 0;
  ALuint buffers_[BUFFER_COUNT] = {};
  bool loop_ = false;
  bool playing_ = false;
  bool startPending_ = false;
  bool endOfStream_ = false;
  std::chrono::steady_clock::time_point started_;
  std::chrono::duration<double> duration_{0.0};
};

class OpenAlManager final : public Manager {
public:
  OpenAlManager() {
    device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (context_ && alcMakeContextCurrent(context_)) {
      output_ = true;
    } else {
      closeDevice();
    }
    running_ = true;
    thread_ = std::thread([this] { run(); });
  }

  ~OpenAlManager() override { shutDown(); }

  // Called on the main thread only, like shutDown.
  Source* play2D(const std::string& file, bool loop, bool startPaused) override {
    if (!running_) return nullptr;
    auto opening = std::make_unique<OggVorbis_File>();
    // Sound is streamed by the decoder as it plays, never read whole, so it does not go
    // through the guarded whole-file read.
    const int opened = ov_fopen(file.c_str(), opening.get());
    if (opened != 0) { // a failed open has already released what it took
      logger_.log(LOG_INFO, SENDER, file + " is not an Ogg Vorbis stream (" + std::to_string(opened) + ")");
      return nullptr;
    }
    VorbisFile decoder(opening.release());
    std::string reason;
    if (!SingleLayout(decoder.get(), reason)) {
      logger_.log(LOG_INFO, SENDER, file + " cannot be played: " + reason);
      return nullptr;
    }

    auto source = std::make_unique<StreamSource>(file, std::move(decoder), logger_, output_);
    StreamSource* created = source.get();
    bool withOutput = false;
    {
      // OpenAL keeps one error state per context, not per thread: creation reads it while no
      // update pass can change it.
      std::lock_guard<std::mutex> guard(lock_);
      withOutput = source->createOutput();
      if (withOutput) sources_.push_back(std::move(source));
    }
    if (!withOutput) {
      logger_.log(LOG_ERROR, SENDER, "No OpenAL source left for " + file);
      return nullptr;
    }
    if (!startPaused) created->play2d(loop);
    return created;
  }

  bool hasOutput() const override { return output_; }

  void shutDown() override {
    if (!thread_.joinable()) return;
    running_ = false;
    thread_.join();
    std::lock_guard<std::mutex> guard(lock_);
    sources_.clear();
    closeDevice();
  }

  Logger& logger() override { return logger_; }

private:
  void run() {
    while (running_) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& source : sources_) source->update();
      }
      std::this_thread::sleep_for(UPDATE_PAUSE);
    }
  }

  void closeDevice() {
    if (context_) {
      if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
      context_ = nullptr;
    }
    if (device_) {
      alcCloseDevice(device_);
      device_ = nullptr;
    }
  }

  Logger logger_;
  std::mutex lock_; // guards the list of sources; held through each update pass
  std::vector<std::unique_ptr<StreamSource>> sources_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool output_ = false;
  std::atomic<bool> running_{false};
  std::thread thread_;
  // OpenAL's own mixing threads end with the device.
  ExitStop::Registration stopAtExit_{[this] { shutDown(); }};
};

} // namespace

std::unique_ptr<Manager> CreateManager() { return std::make_unique<OpenAlManager>(); }

} // namespace Velkor::SoundEngine
