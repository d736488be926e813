#pragma once

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Text;

// The process-wide debug text in the top-left corner that scripts write to; it
// keeps the last 10 lines and can number them 000 to 999. Every operation that
// needs the text raises InitFailedException before Initialize.
class DebugWriter {
public:
  static constexpr int MAX_LINES = 10;

  static void Initialize(GameContext* context);
  // Drops the text, whose glyphs belong to the context's composer; called when that goes.
  static void Release();
  static Text* GetDebugWriter();
  static void WriteDebugText(const std::string& text);
  static void WriteDebugLine(const std::string& text);
  static void AppendDebugText(const std::string& text);
  static void AppendDebugLine(const std::string& text);
  static void ShowLineNumbers(bool on);
  static void RenderOverlay();

private:
  static void Write(const std::string& text);

  static std::unique_ptr<Text> instance;
  static bool lineNumbers;
  static int LINE_COUNT;
};

} // namespace Velkor
