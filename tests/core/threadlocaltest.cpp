// The leak check at the end of a sanitized process, with a loaded library's thread-local block
// starting 16 bytes into a page: once such a block made LeakSanitizer's tracer scan a range
// that was not mapped, and a run that had passed ended in "LeakSanitizer has encountered a
// fatal error". Outside a sanitized build the process simply ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

constexpr int MAX_BLOCKS = 100000;
void* blocks[MAX_BLOCKS];

} // namespace

TEST(ThreadLocalDeathTest, ALoadedLibrarysBlockAtAnyPlaceLeavesTheLeakCheckWhole) {
  EXPECT_EXIT(
      {
        void* library = dlopen(DUSK_THREAD_LOCAL_MODULE, RTLD_NOW);
        if (library == nullptr) std::exit(2);
        auto* touch = reinterpret_cast<char* (*)()>(dlsym(library, "touch"));
        if (touch == nullptr) std::exit(2);
        // Blocks of its size until the allocator's next one starts 16 bytes into a page.
        int count = 0;
        while (count < MAX_BLOCKS) {
          blocks[count] = std::malloc(16);
          if ((reinterpret_cast<std::uintptr_t>(blocks[count++]) & 4095) == 4080) break;
        }
        const std::uintptr_t placed = reinterpret_cast<std::uintptr_t>(touch());
        for (int i = 0; i < count; ++i) std::free(blocks[i]);
        std::fprintf(stderr, "block %u bytes into its page", static_cast<unsigned>(placed & 4095));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "block [0-9]+ bytes into its page");
}
