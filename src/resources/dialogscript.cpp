/*
 * Steps through a dialogue from a position (piece and line) and one clock, elapsed, that update
 * advances. The number of revealed characters is not stored but derived from that clock and the
 * current speed on each query, so each move to another line sets elapsed back to zero. moveToNext
 * first completes a line still being typed, and only the following call advances; after the last
 * line it sets done and leaves the position where it is.
 */
#include "resources/dialogscript.h"

#include <algorithm>
#include <cmath>

namespace Velkor::IO {

struct DialogScript::State {
  std::vector<DialogPiece> pieces;
  int32_t line = 0;
  int32_t piece = 0;
  double defaultSecondsPerCharacter = 0.0;
  double elapsed = 0.0;
  bool done = false;

  // Pieces without lines and scripts without pieces read as an empty line.
  const DialogPiece* currentPiece() const {
    return piece < static_cast<int32_t>(pieces.size()) ? &pieces[piece] : nullptr;
  }
  int32_t lineCount() const {
    const DialogPiece* current = currentPiece();
    return current != nullptr ? static_cast<int32_t>(current->lines.size()) : 0;
  }
  const std::string* currentLine() const {
    return line < lineCount() ? &currentPiece()->lines[line] : nullptr;
  }
  int32_t lineLength() const {
    const std::string* text = currentLine();
    return text != nullptr ? static_cast<int32_t>(text->size()) : 0;
  }
  double speed() const {
    const DialogPiece* current = currentPiece();
    return current != nullptr && current->secondsPerCharacter > 0.0 ? current->secondsPerCharacter
                                                                     : defaultSecondsPerCharacter;
  }
  int32_t characters() const {
    const double seconds = speed();
    // Compared as a time, so a line completed by a confirm (elapsed set to
    // length x speed) never rounds down to one character short.
    if (seconds <= 0.0 || elapsed >= lineLength() * seconds) return lineLength();
    // At 0.05 seconds per character, 0.12 seconds show 2 characters. The max keeps a negative
    // clock from giving a negative count.
    return static_cast<int32_t>(std::max(std::floor(elapsed / seconds), 0.0));
  }
};

DialogScript::DialogScript(const std::vector<DialogPiece>& pieces, double defaultSecondsPerCharacter)
    : state_(std::make_unique<State>()) {
  state_->pieces = pieces;
  state_->defaultSecondsPerCharacter = defaultSecondsPerCharacter;
}

DialogScript::~DialogScript() = default;

void DialogScript::update(double dt) { state_->elapsed += dt; }
int32_t DialogScript::characters() const { return state_->characters(); }
// An empty line has length 0 and so waits for input at once.
bool DialogScript::awaitingInput() const { return state_->characters() >= state_->lineLength(); }

std::string DialogScript::currentLine() const {
  const std::string* text = state_->currentLine();
  return text != nullptr ? *text : std::string();
}

std::string DialogScript::actor() const {
  const DialogPiece* piece = state_->currentPiece();
  return piece != nullptr ? piece->actor : std::string();
}

void DialogScript::moveToNext() {
  State& s = *state_;
  if (s.characters() < s.lineLength()) {
    // Ten characters at 0.05 set the clock to 0.5, which characters() compares with the same
    // product.
    s.elapsed = s.lineLength() * s.speed();
    return;
  }
  s.elapsed = 0.0;
  if (s.line + 1 < s.lineCount()) {
    ++s.line;
  } else if (s.piece + 1 < static_cast<int32_t>(s.pieces.size())) {
    ++s.piece;
    s.line = 0;
  } else {
    s.done = true;
  }
}

void DialogScript::restartCurrent() {
  state_->line = 0;
  state_->elapsed = 0.0;
}

void DialogScript::line(int n) {
  state_->elapsed = 0.0;
  state_->line = std::max(0, std::min(n, state_->lineCount() - 1));
}

void DialogScript::skip() { state_->done = true; }
bool DialogScript::isDone() const { return state_->done; }

} // namespace Velkor::IO
