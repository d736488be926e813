#pragma once

#include <string>

namespace Velkor::Log {

// A smaller value is more severe; a message is written when its level is at most the maximum.
enum Level : int { error = 200, warn = 300, info = 400, debug = 500, trace = 600 };

extern const std::string LOG_FILE;

void Write(Level level, const std::string& text);
void Write(Level level, const std::wstring& text);

void Path(const std::wstring& folder);
void File(const std::string& name);
void MaxLevel(Level level);
Level ToLevel(const std::string& name);

// Deletes an "engine.log" left in the working directory.
void RemoveOldLog();
// Moves the log aside as <stem>.<suffix><ext> when it is larger than limit bytes.
void Rotate(int limit, const std::string& suffix, const std::wstring& folder, const std::string& file);

} // namespace Velkor::Log
