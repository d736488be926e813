/*
 * Saves the pixels of the current read buffer as a time-stamped PNG. Take() reads the rows from
 * OpenGL, turns them top to bottom, encodes them into a string in memory and passes that string to
 * the atomic file writer, so a failed encoding never touches the disk. Each stage that fails logs
 * a warning and returns. It needs the OpenGL context current on the calling thread.
 */
#include "render/screenshot.h"

#include "core/atomicfile.h"
#include "core/logger.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <boost/filesystem.hpp>

#include <cstring>
#include <exception>
#include <vector>

namespace Velkor::Screenshot {

namespace {

const std::string SCREENSHOT_FOLDER = "screenshots";
const std::string SCREENSHOT_BASE = "duskspire-screenshot-";
const std::string SCREENSHOT_EXT = ".png";

// The encoder hands its output to this callback; context is the string given to it in Take().
// Appending keeps the bytes in order however many pieces they come in.
void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

std::string FileName(const std::tm& local) {
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return SCREENSHOT_BASE + std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
         std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_hour) + "_" + std::to_string(local.tm_min) +
         "_" + std::to_string(local.tm_sec) + SCREENSHOT_EXT;
}

void Take(int width, int height) {
  Log::Write(Log::info, "Screenshot: " + std::to_string(width) + "x" + std::to_string(height));
  if (width <= 0 || height <= 0) return;

  // Rows are packed without padding. With the default alignment of 4, a row of 5 pixels would take
  // 16 bytes instead of 15 and the read would run past the buffer.
  glPixelStoref(GL_PACK_ALIGNMENT, 1.0f);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  // OpenGL delivers the bottom row first and PNG wants the top row first, so with height 3 row 0
  // is copied from row 2.
  for (int r = 0; r < height; ++r)
    std::memcpy(&topDown[r * rowBytes], &bottomUp[(height - 1 - r) * rowBytes], rowBytes);

  // A screenshot is never worth ending the game for.
  try {
    boost::filesystem::create_directory(SCREENSHOT_FOLDER);
  } catch (const std::exception& e) {
    Log::Write(Log::warn, "Screenshot skipped, no folder \"" + SCREENSHOT_FOLDER + "\": " + e.what());
    return;
  }

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string path = SCREENSHOT_FOLDER + "/" + FileName(local);

  std::string png;
  if (stbi_write_png_to_func(AppendToString, &png, width, height, 3, topDown.data(), static_cast<int>(rowBytes)) ==
      0) {
    Log::Write(Log::warn, "Screenshot skipped, the picture could not be encoded");
    return;
  }
  try {
    IO::WriteFileAtomically(path, png);
  } catch (const std::exception& e) {
    Log::Write(Log::warn, std::string("Screenshot not saved: ") + e.what());
  }
}

} // namespace Velkor::Screenshot
