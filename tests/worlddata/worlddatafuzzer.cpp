// libFuzzer target: the world's data files, data/map.json, quests.json and the area
// configuration data/config.json, are read or refused with an exception, never a crash
// or a stack overflow. The first byte picks the reader, the rest is the file.
// Seeds: tests/worlddata/fuzzseeds/worlddata.
#include "core/logger.h"
#include "profile/questdb.h"
#include "worlddata/areainfoconfiguration.h"
#include "worlddata/mapreader.h"
// Last: <sys/mman.h> defines a MAP_FILE macro that the map reader's constant would meet.
#include "support/fuzzscratch.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Velkor;
  if (size == 0) return 0;
  static const Tests::FuzzScratch scratch;
  scratch.write(data + 1, size - 1);
  try {
    switch (data[0] % 3) {
    case 0: {
      const Map::MapReader map(scratch.path());
      for (std::size_t world = 0; world < map.worldCount(); ++world) (void)map.roomCount(static_cast<int>(world));
      break;
    }
    case 1: {
      const Quests::QuestDB quests(scratch.path());
      (void)quests.questExist("MAIN_QUEST_7");
      break;
    }
    default: {
      const AreaInfoConfiguration areas(scratch.path());
      for (const char* level : {"town-1/ending.level", "duskspire/c01.level", "", "/", "a//b"})
        (void)areas.resolveFromPath(level);
    }
    }
  } catch (const std::exception&) {
  }
  return 0;
}
