#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#ifndef __GLIBCXX__
#error "OrderedSet follows the member order of libstdc++'s hash sets"
#endif

namespace Velkor {

// A set of pointers whose walk visits its members in exactly the order a
// std::unordered_set<T> of the same history would (built with bucketHint, then given
// maxLoadFactor), without a heap node per member. The standard set keeps one list in which
// each bucket's members lie together: a member joins the front of its bucket's run, a bucket
// that turns non-empty goes to the front of all, erasing keeps the order of the rest, and a
// rehash walks the old order, filing each member the same way. The bucket is the pointer's
// value modulo the bucket count, and the count grows by the library's own rehash policy.
//
// Each member has a slot that stays its own until it leaves, and an order key that compares
// two members' places in the walk without walking.
template <typename T>
class OrderedSet {
  static_assert(std::is_pointer<T>::value, "an ordered set holds pointers");

public:
  using Slot = uint32_t;
  static constexpr Slot NONE = ~Slot(0);

  // Smaller comes first in the walk.
  struct Order {
    int64_t rank;
    int64_t place;
    bool operator<(const Order& other) const {
      return rank < other.rank || (rank == other.rank && place < other.place);
    }
  };

  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    iterator() = default;
    reference operator*() const { return set_->members_[slot_].item; }
    iterator& operator++() {
      slot_ = set_->after(slot_);
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return slot_ == other.slot_; }
    bool operator!=(const iterator& other) const { return slot_ != other.slot_; }

  private:
    friend class OrderedSet;
    iterator(const OrderedSet* set, Slot slot) : set_(set), slot_(slot) {}
    const OrderedSet* set_ = nullptr;
    Slot slot_ = NONE;
  };
  using const_iterator = iterator;

  explicit OrderedSet(size_t bucketHint = 0, float maxLoadFactor = 1.0f) {
    // The standard set sizes its table by the policy it starts with, then a new load
    // factor brings a fresh policy, which has not yet decided when to grow.
    const size_t count = policy_._M_next_bkt(bucketHint);
    setCount(count > 1 ? count : 1);
    policy_ = Policy(maxLoadFactor);
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t bucket_count() const { return buckets_.size(); }
  size_t bucket(T item) const { return Remainder(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(item))); }

  iterator begin() const { return iterator(this, first_ == NONE ? NONE : buckets_[first_].head); }
  iterator end() const { return iterator(this, NONE); }

  Slot find(T item) const { return size_ == 0 ? NONE : findIn(item, bucket(item)); }
  bool contains(T item) const { return find(item) != NONE; }
  size_t count(T item) const { return contains(item) ? 1 : 0; }

  T item(Slot slot) const { return members_[slot].item; }
  Order order(Slot slot) const { return {buckets_[members_[slot].bucket].rank, members_[slot].place}; }

  // The member's slot, and whether it is new.
  std::pair<Slot, bool> insert(T item) {
    size_t at = bucket(item);
    const Slot present = findIn(item, at);
    if (present != NONE) return {present, false};
    // Below the threshold the policy answers no and changes nothing.
    if (size_ + 1 > policy_._M_next_resize) {
      const std::pair<bool, size_t> grow = policy_._M_need_rehash(buckets_.size(), size_, 1);
      if (grow.first) {
        rehash(grow.second);
        at = bucket(item);
      }
    }
    Slot slot = free_;
    if (slot != NONE) {
      free_ = members_[slot].next;
    } else {
      slot = static_cast<Slot>(members_.size());
      members_.emplace_back();
    }
    members_[slot].item = item;
    link(slot, static_cast<uint32_t>(at));
    ++size_;
    return {slot, true};
  }

  // Empties the set as the standard set's clear does: its bucket count and its policy's
  // state stay.
  void clear() {
    for (uint32_t bucket = first_; bucket != NONE; bucket = buckets_[bucket].next) buckets_[bucket].head = NONE;
    first_ = NONE;
    members_.clear();
    free_ = NONE;
    size_ = 0;
  }

  bool erase(T item) {
    const Slot slot = find(item);
    if (slot == NONE) return false;
    eraseSlot(slot);
    return true;
  }

  void eraseSlot(Slot slot) {
    unlink(slot);
    members_[slot].item = nullptr;
    members_[slot].next = free_;
    free_ = slot;
    --size_;
  }

  // The same as erasing the member and inserting it again, which moves it to the front of
  // its bucket's run, or its bucket to the front of all when it is alone there.
  void renew(Slot slot) {
    // With the member out, the size is one less than now.
    if (size_ > policy_._M_next_resize) {
      const std::pair<bool, size_t> grow = policy_._M_need_rehash(buckets_.size(), size_ - 1, 1);
      if (grow.first) {
        unlink(slot);
        rehash(grow.second);
        link(slot, static_cast<uint32_t>(bucket(members_[slot].item)));
        return;
      }
    }
    const Member& member = members_[slot];
    // Already first in its run, and the run stays where it is or is first anyway.
    if (member.prev == NONE && (member.next != NONE || member.bucket == first_)) return;
    const uint32_t at = member.bucket;
    unlink(slot);
    link(slot, at);
  }

private:
  using Policy = std::__detail::_Prime_rehash_policy;

  struct Member {
    T item = nullptr;
    // Within the bucket's run; next also chains the free slots.
    Slot next = NONE;
    Slot prev = NONE;
    uint32_t bucket = 0;
    int64_t place = 0;
  };
  struct Bucket {
    Slot head = NONE;
    // Among the non-empty buckets, in walk order.
    uint32_t next = NONE;
    uint32_t prev = NONE;
    int64_t rank = 0;
  };

  // The value modulo the bucket count without a division, which costs more than the rest of
  // a look-up: with m = 2^128 / count rounded up, the remainder is the top bits of the
  // fraction (m * value mod 2^128) times the count. Exact for 64-bit values and counts
  // below 2^32.
  size_t Remainder(uint64_t value) const {
    const unsigned __int128 fraction = inverse_ * value;
    const uint64_t high = static_cast<uint64_t>(fraction >> 64);
    const uint64_t low = static_cast<uint64_t>(fraction);
    const unsigned __int128 carry = (static_cast<unsigned __int128>(low) * count_) >> 64;
    return static_cast<size_t>((static_cast<unsigned __int128>(high) * count_ + carry) >> 64);
  }

  void setCount(size_t count) {
    buckets_.assign(count, Bucket());
    count_ = count;
    inverse_ = ~static_cast<unsigned __int128>(0) / count + 1;
  }

  Slot findIn(T item, size_t bucket) const {
    for (Slot slot = buckets_[bucket].head; slot != NONE; slot = members_[slot].next) {
      if (members_[slot].item == item) return slot;
    }
    return NONE;
  }

  Slot after(Slot slot) const {
    const Member& member = members_[slot];
    if (member.next != NONE) return member.next;
    const uint32_t bucket = buckets_[member.bucket].next;
    return bucket == NONE ? NONE : buckets_[bucket].head;
  }

  // To the front of the bucket's run; a bucket that was empty goes to the front of all.
  void link(Slot slot, uint32_t bucket) {
    Member& member = members_[slot];
    Bucket& run = buckets_[bucket];
    member.bucket = bucket;
    member.place = --frontPlace_;
    member.prev = NONE;
    member.next = run.head;
    if (run.head != NONE) {
      members_[run.head].prev = slot;
    } else {
      run.rank = --frontRank_;
      run.prev = NONE;
      run.next = first_;
      if (first_ != NONE) buckets_[first_].prev = bucket;
      first_ = bucket;
    }
    run.head = slot;
  }

  void unlink(Slot slot) {
    const Member& member = members_[slot];
    Bucket& run = buckets_[member.bucket];
    if (member.prev != NONE) {
      members_[member.prev].next = member.next;
    } else {
      run.head = member.next;
    }
    if (member.next != NONE) members_[member.next].prev = member.prev;
    if (run.head != NONE) return;
    if (run.prev != NONE) {
      buckets_[run.prev].next = run.next;
    } else {
      first_ = run.next;
    }
    if (run.next != NONE) buckets_[run.next].prev = run.prev;
  }

  void rehash(size_t count) {
    std::vector<Slot> walk;
    walk.reserve(size_);
    for (Slot slot = first_ == NONE ? NONE : buckets_[first_].head; slot != NONE; slot = after(slot)) {
      walk.push_back(slot);
    }
    setCount(count);
    first_ = NONE;
    for (Slot slot : walk) link(slot, static_cast<uint32_t>(bucket(members_[slot].item)));
  }

  std::vector<Member> members_;
  std::vector<Bucket> buckets_;
  uint64_t count_ = 1;
  unsigned __int128 inverse_ = 0;
  uint32_t first_ = NONE;
  Slot free_ = NONE;
  size_t size_ = 0;
  int64_t frontRank_ = 0;
  int64_t frontPlace_ = 0;
  Policy policy_;
};

} // namespace Velkor
