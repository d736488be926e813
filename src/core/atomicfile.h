#pragma once

#include <string>
#include <vector>

namespace Velkor::IO {

// Replaces path whole: writes a temporary file in the same folder, syncs it,
// renames it over path and syncs the folder, so a crash leaves the old or the
// new file, never a broken one. Throws std::runtime_error naming the file on failure.
void WriteFileAtomically(const std::string& path, const std::string& contents);

// Removes the temporary files that WriteFileAtomically leaves behind when the process
// dies before its rename: regular files in folder named after one of targets plus
// ".dusktmp-", six letters or digits and ".part". Nothing else is touched, a user's own
// copies beside the targets included. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& targets);

// Reads a whole file; throws std::runtime_error naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& path);

} // namespace Velkor::IO
