#pragma once

#include "core/logger.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

// Under AddressSanitizer a block is off-limits while it is free, so a read through a pointer
// its owner has released is reported as it would be for the system heap. The list link at the
// front of a free block stays readable: the pool walks it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELKOR_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VELKOR_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VELKOR_POOL_POISON(p, n) ((void)(p), (void)(n))
#define VELKOR_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Velkor {

// A fixed arena of equal blocks with a LIFO free list, behind the class-level
// operator new/delete of the hot types. A pooled type T declares
//   static constexpr size_t POOL_BYTES;      // arena size
//   static constexpr const char* POOL_NAME;  // for messages and the profiler
// and uses VELKOR_POOLED(T) in its class body.
template <typename T>
class PoolAllocator {
public:
  static PoolAllocator& get() {
    static PoolAllocator instance;
    return instance;
  }

  // Reserves the arena. Start-up does this for every pool in a fixed order; a pool used
  // before that reserves its own arena on first use. Blocks are linked lazily: a pool hands
  // out released blocks first (last in, first out), then fresh ones from the end of the
  // arena towards its start, which is the order of a list linked block by block up front,
  // without touching (and so making resident) pages no object has used yet.
  void setup() {
    if (arena_ != nullptr) return;
    heapSize_ = T::POOL_BYTES;
    objectSize_ = blockSize();
    arena_ = static_cast<unsigned char*>(std::malloc(heapSize_));
    if (arena_ == nullptr) {
      Log::Write(Log::error, std::string("Could not reserve the arena of the pool '") + T::POOL_NAME + "'");
      heapSize_ = 0;
      throw std::bad_alloc();
    }
    freshBlocks_ = heapSize_ / objectSize_;
    VELKOR_POOL_POISON(arena_, heapSize_);
  }

  void* allocate() {
    if (arena_ == nullptr) setup();
    Block* block = free_;
    if (block != nullptr) {
      free_ = block->next;
    } else if (freshBlocks_ > 0) {
      --freshBlocks_;
      block = reinterpret_cast<Block*>(arena_ + freshBlocks_ * objectSize_);
      VELKOR_POOL_UNPOISON(block, sizeof(Block));
    } else {
      // A full pool never hands out a bad block.
      Log::Write(Log::error, std::string("The pool '") + T::POOL_NAME + "' is exhausted");
      throw std::bad_alloc();
    }
    bytesUsed_ += objectSize_;
    VELKOR_POOL_UNPOISON(block, objectSize_);
    return block;
  }

  void release(void* pointer) {
    if (pointer == nullptr) return;
    Block* block = static_cast<Block*>(pointer);
    bytesUsed_ -= objectSize_;
    block->next = free_;
    free_ = block;
    VELKOR_POOL_POISON(reinterpret_cast<unsigned char*>(block) + sizeof(Block), objectSize_ - sizeof(Block));
  }

  uint64_t objectSize() const { return objectSize_; }
  uint64_t alignment() const { return 8; }
  uint64_t bytesUsed() const { return bytesUsed_; }
  uint64_t heapSize() const { return heapSize_; }
  // Where the arena starts, or null before set-up.
  const void* arena() const { return arena_; }
  size_t freeBlocks() const {
    size_t n = freshBlocks_;
    for (Block* b = free_; b != nullptr; b = b->next) ++n;
    return n;
  }

  ~PoolAllocator() {
    VELKOR_POOL_UNPOISON(arena_, heapSize_);
    std::free(arena_);
  }
  PoolAllocator(const PoolAllocator&) = delete;
  PoolAllocator& operator=(const PoolAllocator&) = delete;

private:
  PoolAllocator() = default;

  // A free block: the first word is left alone, the second links the list.
  struct Block {
    void* unused;
    Block* next;
  };

  // sizeof(T) is a multiple of alignof(T), so every block stays aligned.
  static constexpr size_t blockSize() { return sizeof(T) < sizeof(Block) ? sizeof(Block) : sizeof(T); }

  uint64_t objectSize_ = 0;
  uint64_t bytesUsed_ = 0;
  uint64_t heapSize_ = 0;
  unsigned char* arena_ = nullptr;
  // Released blocks, most recent first.
  Block* free_ = nullptr;
  // Blocks never handed out: the first freshBlocks_ blocks of the arena.
  size_t freshBlocks_ = 0;
};

} // namespace Velkor

// Class-level allocation from the type's pool.
#define VELKOR_POOLED(T)                                                                    \
public:                                                                                     \
  static void* operator new(size_t) { return ::Velkor::PoolAllocator<T>::get().allocate(); } \
  static void operator delete(void* p, size_t) { ::Velkor::PoolAllocator<T>::get().release(p); }
