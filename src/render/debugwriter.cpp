/*
 * Keeps one shared Text and rewrites its whole content on each change. The Write functions replace
 * what is shown, while the Append functions read the content back, add to it, drop the oldest
 * lines and write the result. These paths and the overlay go through GetDebugWriter(), so
 * Initialize() has to come first.
 */
#include "render/debugwriter.h"

#include "core/exceptions.h"
#include "render/inputoverlay.h"
#include "render/text.h"

#include <cstdio>
#include <deque>
#include <sstream>

namespace Velkor {

std::unique_ptr<Text> DebugWriter::instance;
bool DebugWriter::lineNumbers = false;
int DebugWriter::LINE_COUNT = 0;

void DebugWriter::Initialize(GameContext* context) {
  // The old text goes before the new one is built; if building throws, the instance stays empty
  // and GetDebugWriter() raises.
  instance.reset();
  instance = std::make_unique<Text>(context, Keys::Glyph::DEFAULT_FONT);
}

void DebugWriter::Release() { instance.reset(); }

Text* DebugWriter::GetDebugWriter() {
  if (!instance) throw InitFailedException();
  return instance.get();
}

void DebugWriter::Write(const std::string& text) {
  GetDebugWriter()->write(text, -11.0f, 6.0f, 1.0f);
}

void DebugWriter::WriteDebugText(const std::string& text) {
  Write(text);
}

void DebugWriter::WriteDebugLine(const std::string& text) {
  Write(text + "\n");
}

void DebugWriter::AppendDebugText(const std::string& text) {
  // The appended text starts a line of its own, also after a WriteDebugText
  // that ended without a line break.
  const std::string content = GetDebugWriter()->toString();
  std::deque<std::string> kept;
  for (const std::string* part : {&content, &text}) {
    std::istringstream lines(*part);
    for (std::string line; std::getline(lines, line);) {
      kept.push_back(line);
      // With ten lines kept, an eleventh pushes out the first, so a long text leaves only its own
      // last ten.
      if (kept.size() > MAX_LINES) kept.pop_front();
    }
  }
  std::string joined;
  for (const std::string& line : kept) joined += line + "\n";
  Write(joined);
}

void DebugWriter::AppendDebugLine(const std::string& text) {
  std::string line;
  if (lineNumbers) {
    char number[16];
    std::snprintf(number, sizeof(number), "%03d ", LINE_COUNT);
    line = number;
  }
  line += text;
  // Counts with numbering off too; after 999 comes 0, which keeps the prefix at three digits.
  LINE_COUNT = LINE_COUNT + 1 > 999 ? 0 : LINE_COUNT + 1;
  AppendDebugText(line + "\n");
}

void DebugWriter::ShowLineNumbers(bool on) {
  lineNumbers = on;
}

void DebugWriter::RenderOverlay() {
  GetDebugWriter()->update(0.0);
}

} // namespace Velkor
