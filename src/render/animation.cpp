/*
 * Turns a running clock into a frame of a sprite sheet and that frame into texture coordinates.
 * setTrack selects a track and may request a restart, which generateTexel carries out on its next
 * call before it wraps the clock to the track's length. The result is cached until the next
 * generateTexel. The queries that take a time of their own neither use nor move the clock.
 */
#include "render/animation.h"

#include <cmath>

namespace Velkor {

namespace {
// In seconds: a clock this close to the track's length is treated as exactly at its end.
constexpr double WRAP_TOLERANCE = 0.0001;
const std::string DEFAULT_TRACK = "default";

// A zero frame or sheet size gives no frames on that axis instead of a division by zero.
int32_t FramesAlong(float sheet, float frame) { return frame > 0.0f ? static_cast<int32_t>(sheet / frame) : 0; }
// The frame's share of the sheet: 256 over 32 gives 8 and so 0.125. The quotient is not truncated,
// so 100 over 32 gives 0.32, while FramesAlong counts 3 whole frames.
float TexelSize(float sheet, float frame) { return frame > 0.0f && sheet > 0.0f ? 1.0f / (sheet / frame) : 0.0f; }
} // namespace

Animation::Animation(const Point& frameSize, const Point& sheetSize, const TrackCollection& collection)
    : rowFrameCount_(FramesAlong(sheetSize.x, frameSize.x)),
      columnFrameCount_(FramesAlong(sheetSize.y, frameSize.y)),
      texelWidth_(TexelSize(sheetSize.x, frameSize.x)),
      texelHeight_(TexelSize(sheetSize.y, frameSize.y)),
      frameWidth_(static_cast<int32_t>(frameSize.x)),
      frameHeight_(static_cast<int32_t>(frameSize.y)),
      sheetWidth_(static_cast<int32_t>(sheetSize.x)),
      sheetHeight_(static_cast<int32_t>(sheetSize.y)) {
  // The maps must be filled first, because setDefaultTrack looks the name up in them.
  buildTrackMapFromCollection(collection.tracks);
  if (!collection.tracks.empty()) setDefaultTrack(collection.tracks.front().name);
}

// If the source is already on the chosen track, its clock and frozen state carry over. If the copy
// switches to "default" instead, it is thawed and restarts from zero.
Animation::Animation(const Animation& other)
    : running_(other.running_),
      backwards_(other.backwards_),
      rowFrameCount_(other.rowFrameCount_),
      columnFrameCount_(other.columnFrameCount_),
      elapsed_(other.elapsed_),
      tracks_(other.tracks_),
      trackLengths_(other.trackLengths_),
      currentTrackName_(other.currentTrackName_),
      texelWidth_(other.texelWidth_),
      texelHeight_(other.texelHeight_),
      frameWidth_(other.frameWidth_),
      frameHeight_(other.frameHeight_),
      sheetWidth_(other.sheetWidth_),
      sheetHeight_(other.sheetHeight_),
      restartPending_(other.restartPending_),
      cachedTexel_(other.cachedTexel_) {
  // The source's track pointer points into the source's map.
  setDefaultTrack(currentTrackName_);
}

// The end frame is inclusive: frames 4 to 7 at 8 fps are 4 frames and last 0.5 seconds. Of two
// tracks with the same name, emplace keeps the first in both maps.
void Animation::buildTrackMapFromCollection(const std::vector<Track>& tracks) {
  for (const Track& track : tracks) {
    tracks_.emplace(track.name, TrackData{track.start, track.end, track.fps});
    const double length = track.fps != 0 ? static_cast<double>(track.end - track.start + 1) / track.fps : 0.0;
    trackLengths_.emplace(track.name, length);
  }
}

// A restart also thaws the animation. Asking again for the current track does not restart it
// unless force is set, so repeated calls with the same name let it play on.
void Animation::setTrack(const std::string& name, bool force, bool restart, bool reverse) {
  if (restart && (name != currentTrackName_ || force)) {
    running_ = 1;
    restartPending_ = true;
  }
  backwards_ = reverse;
  const auto track = tracks_.find(name);
  if (track == tracks_.end()) return;
  // Elements of an unordered_map do not move on a rehash, and tracks_ is filled only during
  // construction, so the pointer stays valid.
  activeTrack_ = &track->second;
  currentTrackName_ = name;
}

void Animation::setDefaultTrack(const std::string& name) {
  setTrack(containsTrack(DEFAULT_TRACK) ? DEFAULT_TRACK : name, false, true, false);
}

bool Animation::containsTrack(const std::string& name) const { return tracks_.count(name) != 0; }

std::string Animation::currentTrack() const { return currentTrackName_; }

int Animation::frameCount(const std::string& name) const {
  const TrackData& track = tracks_.at(name);
  return track.end - track.start + 1;
}

// An unknown name gives 0 and gains an entry, which is why this method is not const.
double Animation::trackLength(const std::string& name) { return trackLengths_[name]; }

// Needs a current track; callers test for null first. With 4 frames at 8 fps, t = 0.3 gives
// floor(2.4) = 2, and t = 0.5 gives 4 % 4 = 0.
int32_t Animation::frameInTrack(double t) const {
  const int32_t frames = activeTrack_->end - activeTrack_->start + 1;
  // A track without frames shows its start frame.
  if (frames <= 0) return 0;
  return static_cast<int32_t>(std::floor(t * activeTrack_->fps)) % frames;
}

Texel Animation::generateTexel(double dt) {
  if (running_ != 0) elapsed_ += backwards_ ? -dt : dt;
  const double length = trackLengths_[currentTrackName_];
  // Applied after the clock has advanced, so the first call after a restart shows time 0 whatever
  // dt is.
  if (restartPending_) {
    restartPending_ = false;
    elapsed_ = 0.0;
  }

  int32_t frame = 0;
  if (activeTrack_ != nullptr) {
    // A track of length 0 (fps 0 or no frames) always shows its start frame.
    double wrapped = 0.0;
    if (length > 0.0) {
      const double t = elapsed_;
      if (std::abs(length - t) < WRAP_TOLERANCE) {
        wrapped = length;
      } else {
        const double k = std::trunc(t / length);
        // With length 0.5, a clock of 1.2 wraps to 0.2. A reversed clock runs below zero and is
        // counted back from the end: -0.2 and -0.7 both give 0.3.
        wrapped = t >= 0.0 ? t - length * k : length + t - length * k;
      }
    }
    frame = activeTrack_->start + frameInTrack(wrapped);
  }

  // Frames are treated as one long strip cut into rows of the sheet's width. Frame 10 at 32 pixels
  // starts at 320; on a 256-pixel sheet that is row 1, pixel 64, so u = 0.25. Rows line up with
  // frames only if the sheet's width is a multiple of the frame's.
  const int32_t pixel = frame * frameWidth_;
  float u = 0.0f;
  float v = 0.0f;
  if (sheetWidth_ > 0 && sheetHeight_ > 0) {
    u = static_cast<float>(pixel % sheetWidth_) / static_cast<float>(sheetWidth_);
    v = static_cast<float>((pixel / sheetWidth_) * frameHeight_) / static_cast<float>(sheetHeight_);
  }
  cachedTexel_ = {texelWidth_, texelHeight_, u, v};
  return cachedTexel_;
}

// The offset along the uncut strip, so it may exceed the sheet's width. Unlike
// numberOfElapsedFramesInTrack, it includes the track's start frame.
int Animation::uncycledpixelsInX(double t) const {
  if (activeTrack_ == nullptr) return 0;
  return (activeTrack_->start + frameInTrack(t)) * frameWidth_;
}

int Animation::numberOfElapsedFramesInTrack(double t) const {
  return activeTrack_ != nullptr ? frameInTrack(t) : 0;
}

} // namespace Velkor
