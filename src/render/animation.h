#pragma once

#include "core/poolallocator.h"
#include "core/vec.h"
#include "core/resource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

// One frame's rectangle on its sprite sheet as fractions of the sheet: size, then
// the top-left corner measured from the sheet's left and top edges.
struct Texel {
  float width = 0.0f;
  float height = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
};

// Plays a sprite sheet: frames lie left to right, row after row; named tracks
// are stretches of frames with their own frame rate, and every track loops.
class Animation {
  VELKOR_POOLED(Animation)

public:
  static constexpr size_t POOL_BYTES = 5 * 1024 * 1024;
  static constexpr const char* POOL_NAME = "Animation heap";

  struct TrackData {
    int32_t start = 0;
    int32_t end = 0; // inclusive
    int32_t fps = 0;
  };

  // Sizes in pixels. Starts on the track named "default", else the first track.
  Animation(const Point& frameSize, const Point& sheetSize, const TrackCollection& collection);
  // Plays "default" when there is one, else the source's track; never reversed.
  Animation(const Animation& other);
  Animation& operator=(const Animation&) = delete;
  ~Animation() = default;

  // An unknown name keeps the current track (restart and reverse still apply).
  void setTrack(const std::string& name, bool force, bool restart, bool reverse);
  void setDefaultTrack(const std::string& name);
  bool containsTrack(const std::string& name) const;
  std::string currentTrack() const;
  // std::out_of_range for an unknown name.
  int frameCount(const std::string& name) const;
  double trackLength(const std::string& name);

  double totalTime() const { return elapsed_; }
  void forceTime(double t) { elapsed_ = t; }
  void freeze() { running_ = 0; }
  void thaw() { running_ = 1; }
  bool isFrozen() const { return running_ == 0; }
  bool isReversing() const { return backwards_; }
  int framesPerRow() const { return rowFrameCount_; }
  int framesPerColumn() const { return columnFrameCount_; }

  // Advances the clock (unless frozen) and returns the current frame's texel.
  Texel generateTexel(double dt);
  // The texel of the last generateTexel (zeros before the first).
  Texel getCachedTexel() const { return cachedTexel_; }

  int uncycledpixelsInX(double t) const;
  int numberOfElapsedFramesInTrack(double t) const;

private:
  void buildTrackMapFromCollection(const std::vector<Track>& tracks);
  // Frames into the current track after t seconds, wrapped by its frame count.
  int32_t frameInTrack(double t) const;

  int32_t running_ = 1;
  bool backwards_ = false;
  int32_t rowFrameCount_ = 0;
  int32_t columnFrameCount_ = 0;
  double elapsed_ = 0.0;
  std::unordered_map<std::string, TrackData> tracks_;
  std::unordered_map<std::string, double> trackLengths_;
  std::string currentTrackName_;
  float texelWidth_ = 0.0f;
  float texelHeight_ = 0.0f;
  int32_t frameWidth_ = 0;
  int32_t frameHeight_ = 0;
  int32_t sheetWidth_ = 0;
  int32_t sheetHeight_ = 0;
  const TrackData* activeTrack_ = nullptr;
  bool restartPending_ = false;
  Texel cachedTexel_;
};

} // namespace Velkor
