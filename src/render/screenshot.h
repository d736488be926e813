#pragma once

#include <ctime>
#include <string>

namespace Velkor::Screenshot {

// Saves width x height pixels of the frame buffer bound for reading as an RGB PNG
// in the folder "screenshots" of the working directory. Failures (no folder, no
// encoding, no file) are logged; the game goes on.
void Take(int width, int height);

// "duskspire-screenshot-" + year-month-day-hour_minute_second (no padding) + ".png".
std::string FileName(const std::tm& local);

} // namespace Velkor::Screenshot
