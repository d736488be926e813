#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace Velkor::Tests {

// Writes one fuzzer seed; a seed tool that cannot write ends with status 1.
inline void WriteSeedFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    std::exit(1);
  }
}

} // namespace Velkor::Tests
