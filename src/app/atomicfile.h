#pragma once

#include <string>

namespace Velkor::IO {

// Replaces path whole: writes a temporary file in the same folder, syncs it,
// renames it over path and syncs the folder, so a crash leaves the old or the
// new file, never a broken one. Throws std::runtime_error naming the file on failure.
void WriteFileAtomically(const std::string& path, const std::string& contents);

// Reads a whole file; throws std::runtime_error naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& path);

} // namespace Velkor::IO
