#pragma once

#include "sound/sounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::IO {

// What one actor says: lines shown one after another.
struct DialogPiece {
  DialogPiece() = default;
  DialogPiece(const std::string& actor, const std::vector<std::string>& lines, double secondsPerCharacter)
      : actor(actor), lines(lines), secondsPerCharacter(secondsPerCharacter) {}

  std::string actor;
  std::vector<std::string> lines;
  // 0 or less: the script's default speed applies.
  double secondsPerCharacter = -1.0;
};

// How an actor of a dialogue looks and sounds: its portrait layers (resource names, drawn
// in order), the colour of its name and lines, and the sound of each revealed character.
struct ActorDetails {
  std::vector<std::string> layers;
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  // A sound number of the audio player.
  int32_t sound = Sounds::TEXT;
};

// Walks a dialogue with a typewriter clock: reveals the current line byte by byte,
// waits for a confirm, then moves to the next line, the next piece or the end.
class DialogScript {
public:
  DialogScript(const std::vector<DialogPiece>& pieces, double defaultSecondsPerCharacter);
  ~DialogScript();

  void update(double dt);
  // Bytes of the current line revealed so far; the whole line at a speed of 0 or less.
  int32_t characters() const;
  bool awaitingInput() const;
  std::string currentLine() const;
  std::string actor() const;

  // Completes a line that is still typing; otherwise moves on (or ends the script).
  void moveToNext();
  void restartCurrent();
  void line(int n);
  void skip();
  bool isDone() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace Velkor::IO
