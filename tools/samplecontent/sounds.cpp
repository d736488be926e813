/*
 * Writes a generated tone for each distinct file of the sound table. Tones() first fixes the whole
 * list on the calling thread; WriteSounds then makes the folders and lets a few threads encode
 * from that list, which they only read.
 */
#include "samplecontent/sounds.h"

#include "sound/mappings.h"
#include "content/oggwriter.h"

#include <algorithm>
#include <atomic>
#include <boost/filesystem.hpp>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Velkor::Sample {

namespace {

// Low rates keep the encoding quick; the tones need no more.
constexpr int RATE = 22050;
constexpr double MUSIC_SECONDS = 3.0;
constexpr double MUSIC_BASE_HZ = 110.0;
constexpr double EFFECT_BASE_HZ = 330.0;
constexpr int EFFECT_PITCHES = 36;
constexpr unsigned MAX_WORKERS = 4;

double Semitones(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// Files in a fixed order, so the same file always gets the same tone.
std::vector<std::pair<std::string, Content::Tone>> Tones() {
  // Keyed by file, so sounds sharing one collapse into a single entry. Tones follow the sorted
  // position: a new file shifts those after it.
  std::map<std::string, int> files;
  for (const auto& [type, file] : Audio::audioMap()) files.emplace(file, type);
  std::vector<std::pair<std::string, Content::Tone>> tones;
  int music = 0;
  int effect = 0;
  for (const auto& entry : files) {
    Content::Tone tone;
    tone.rate = RATE;
    if (IsMusic(entry.first)) {
      tone.frequency = Semitones(MUSIC_BASE_HZ, music % 12);
      tone.seconds = MUSIC_SECONDS;
      tone.amplitude = 0.3;
      ++music;
    } else {
      // Pitch and length together tell the effects apart.
      tone.frequency = Semitones(EFFECT_BASE_HZ, effect % EFFECT_PITCHES);
      // Length steps up after each 36 pitches: effect 40 gets pitch 4 and 0.16 seconds.
      // Combinations repeat after 144 effects.
      tone.seconds = 0.12 + 0.04 * (effect / EFFECT_PITCHES % 4);
      tone.amplitude = 0.5;
      ++effect;
    }
    tones.emplace_back(entry.first, tone);
  }
  return tones;
}

} // namespace

bool IsMusic(const std::string& file) { return file.find("/music/") != std::string::npos; }

void WriteSounds(const std::string& root) {
  const auto tones = Tones();
  for (const auto& entry : tones)
    boost::filesystem::create_directories(boost::filesystem::path(root) / boost::filesystem::path(entry.first).parent_path());

  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    // The atomic increment hands each index to one worker, so no file is written twice.
    for (size_t i = next++; i < tones.size(); i = next++) {
      try {
        Content::WriteOggTone(root + "/" + tones[i].first, tones[i].second);
      } catch (...) {
        // An exception leaving a thread would end the program, so the first is kept and the
        // remaining files are still tried.
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0; the clamp still gives one worker.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_WORKERS);
  for (unsigned i = 0; i < count; ++i) workers.emplace_back(work);
  // Joining first lets failure be read without the lock.
  for (auto& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}

} // namespace Velkor::Sample
