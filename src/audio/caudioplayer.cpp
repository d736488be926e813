/*
 * Plays effects and one piece of looping music by sound type. The first play of a type opens its
 * file as a source owned by the manager and caches the pointer; later plays reuse that source, so
 * one effect never overlaps itself. A source's gain is the caller's volume times the master gain
 * and its channel's gain. Music is tracked separately, so a gain change reaches it at once, while
 * an effect takes it at its next play.
 */
#include "audio/caudioplayer.h"

#include "core/exceptions.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <stdexcept>

namespace Velkor {

const std::string CAudioPlayer::LOG_RECEIVER_NAME = "log.audioplayer";

CAudioPlayer::CAudioPlayer(const std::unordered_map<AudioType::Type, std::string>& soundTable)
    : CAudioPlayer(soundTable, SoundEngine::CreateManager()) {}

CAudioPlayer::CAudioPlayer(const std::unordered_map<AudioType::Type, std::string>& soundTable,
                           std::unique_ptr<SoundEngine::Manager> manager)
    : audioMap_(soundTable), manager_(std::move(manager)), cache_(10) {
  // The logger keeps a bare pointer; logReceiver_ is declared before manager_ and so outlives it,
  // even if the constructor throws below.
  manager_->logger().registerLogReceiver(&logReceiver_, LOG_RECEIVER_NAME);
  if (!manager_->hasOutput()) Log::Write(Log::warn, "No audio output device could be opened; sound is off");
}

CAudioPlayer::~CAudioPlayer() {
  // No message may reach the receiver once the player is gone, so it leaves before the thread ends.
  manager_->logger().unregisterLogReceiver(LOG_RECEIVER_NAME);
  manager_->shutDown();
  manager_.reset();
}

bool CAudioPlayer::inCache(AudioType::Type type) const { return cache_.count(type) != 0; }

bool CAudioPlayer::addToCache(AudioType::Type type, bool loop) {
  const auto entry = audioMap_.find(type);
  if (entry == audioMap_.end()) throw EngineException("Sound type " + std::to_string(type) + " not mapped");
  const std::string& path = entry->second;
  boost::system::error_code ec;
  if (!boost::filesystem::is_regular_file(path, ec)) throw std::logic_error("File not found (" + path + ")");

  // Opened paused, so that play can set the volume before the first sound.
  SoundEngine::Source* source = manager_->play2D(path, loop, true);
  if (!source) {
    // Nothing is cached on failure, so the next play tries the file and logs again.
    Log::Write(Log::warn, "Failed to load sound (" + path + ")");
    return false;
  }
  cache_.emplace(type, source);
  return true;
}

void CAudioPlayer::play(AudioType::Type type, float volume, bool loop, bool force) {
  if (type == AudioType::NONE) return;
  if (!inCache(type) && !addToCache(type, loop)) return;
  SoundEngine::Source* source = cache_.at(type);
  source->setVolume(volume);
  // An unforced play of a running sound changes only its volume; a forced one starts it over.
  if (!force && source->isPlaying()) return;
  source->play2d(loop);
}

void CAudioPlayer::playSoundFx(AudioType::Type type, float volume, bool force) {
  play(type, volume * masterGain_ * effectsGain_, false, force);
}

void CAudioPlayer::playBackgroundMusic(AudioType::Type type, float volume) {
  // Kept without the gains, so that a later gain change starts from the asked value instead of
  // scaling twice.
  musicVolume_ = volume;
  if (type == AudioType::NONE) {
    stopBackgroundMusic();
    return;
  }
  const float gain = volume * masterGain_ * musicGain_;
  // The same piece goes on without a restart, which volume relies on. With 0.8 asked, master 0.5
  // and music 0.5, the gain is 0.2.
  if (currentMusic_ && currentMusicType_ == type) {
    currentMusic_->setVolume(gain);
    return;
  }
  // The old piece stops before the new one loads, so it is off even when play throws.
  stopBackgroundMusic();
  // Starts at full volume and takes its gain right after.
  play(type, 1.0f, true, true);
  const auto cached = cache_.find(type);
  if (cached == cache_.end()) return; // not decodable: already logged, the music stays off
  currentMusicType_ = type;
  currentMusic_ = cached->second;
  currentMusic_->setVolume(gain);
}

void CAudioPlayer::stopBackgroundMusic() {
  if (!currentMusic_) return;
  const auto cached = cache_.find(currentMusicType_);
  if (cached != cache_.end()) cached->second->stop();
  currentMusic_ = nullptr;
}

void CAudioPlayer::volume(const AudioVolume& channel, int percent) {
  // Clamped to the range 0 to 1: 150 percent gives 1.0 and -5 gives 0.0.
  const float gain = std::min(1.0f, std::max(0.0f, static_cast<float>(percent) / 100.0f));
  switch (channel) {
  case AudioVolume::MASTER: masterGain_ = gain; break;
  case AudioVolume::MUSIC: musicGain_ = gain; break;
  case AudioVolume::EFFECTS: effectsGain_ = gain; break;
  }
  if (currentMusic_) playBackgroundMusic(currentMusicType_, musicVolume_);
}

} // namespace Velkor
