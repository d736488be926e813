#pragma once

#include "core/boundingbox.h"
#include "physics/culling.h"
#include "physics/orderedset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Velkor {

namespace QuadTreeDetail {

// A small open-addressing map keyed by pointer (linear probing, backward-shift erase):
// the tree's lookup from an item to where it is held, without a heap node per entry. A free
// slot holds the address of the last byte of memory, where no object can start.
template <typename K, typename V>
class PointerMap {
public:
  V* find(K key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == key) return &slot.value;
      if (slot.key == Free()) return nullptr;
    }
  }

  // Asks for the cache line where a look-up of key starts.
  void prefetch(K key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(key)]);
  }

  // The value under key, value-initialised when new. Invalidates earlier pointers.
  V& operator[](K key) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.key == Free()) {
        slot.key = key;
        slot.value = V();
        ++size_;
        return slot.value;
      }
      if (slot.key == key) return slot.value;
    }
  }

  void erase(K key) {
    if (slots_.empty()) return;
    size_t hole = home(key);
    for (;; hole = (hole + 1) & mask_) {
      if (slots_[hole].key == key) break;
      if (slots_[hole].key == Free()) return;
    }
    for (size_t j = (hole + 1) & mask_; slots_[j].key != Free(); j = (j + 1) & mask_) {
      // The member at j may fill the hole unless its home lies cyclically in (hole, j].
      if (((j - home(slots_[j].key)) & mask_) >= ((j - hole) & mask_)) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole].key = Free();
    --size_;
  }

private:
  static K Free() { return reinterpret_cast<K>(~uintptr_t(0)); }

  // Aligned so that a slot of a small value lies within one cache line.
  struct alignas(32) Slot {
    K key = Free();
    V value{};
  };

  size_t home(K key) const {
    const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot());
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (const Slot& slot : old) {
      if (slot.key != Free()) (*this)[slot.key] = slot.value;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};

// Keeps freed single objects of one type for the next allocation: hash-set nodes of the
// broad phase come and go many times per step, and this saves a malloc and free each time.
// Blocks are kept per thread and live until it ends.
template <typename U>
struct RecyclingAllocator {
  using value_type = U;

  RecyclingAllocator() = default;
  template <typename V>
  RecyclingAllocator(const RecyclingAllocator<V>&) {}

  U* allocate(size_t n) {
    void*& head = FreeList();
    if (n == 1 && head != nullptr) {
      void* block = head;
      head = *static_cast<void**>(block);
      return static_cast<U*>(block);
    }
    return static_cast<U*>(::operator new(n * sizeof(U)));
  }

  void deallocate(U* pointer, size_t n) {
    if (n != 1 || sizeof(U) < sizeof(void*)) {
      ::operator delete(pointer);
      return;
    }
    void*& head = FreeList();
    *reinterpret_cast<void**>(pointer) = head;
    head = pointer;
  }

  friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }
  friend bool operator!=(const RecyclingAllocator&, const RecyclingAllocator&) { return false; }

private:
  static void*& FreeList() {
    thread_local void* head = nullptr;
    return head;
  }
};

} // namespace QuadTreeDetail

// A region quadtree over boxes of fixed shape: nodes above depth 2 get four children at
// construction, so a root of depth 0 has 21 nodes. An item lives in the deepest node that
// contains its box when inserted; the tree learns boxes only through the box function.
//
// Besides its set, each node keeps the items in narrow columns by the left edge of a
// remembered box (its key), small keys apart from larger ones, so that queryIndexed looks
// only at the columns an area can reach; each entry also knows its item's place in the
// set's order, so the few hits are sorted into that order without walking the set. Keys
// are taken at insertion and by reinsert/refresh/refreshAll; query never uses them.
template <typename T>
class QuadTree {
  static_assert(std::is_pointer<T>::value, "a quadtree holds non-owning pointers");

public:
  using BoxFunction = std::function<BoundingBox(T)>;
  // A result set for callers that query often; any set of T with insert and clear will do.
  using ResultSet = std::unordered_set<T, std::hash<T>, std::equal_to<T>, QuadTreeDetail::RecyclingAllocator<T>>;

  QuadTree(const BoundingBox& bounds, const BoxFunction& boxOf, uint32_t depth)
    : QuadTree(bounds, boxOf, depth, nullptr) {}

  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  // False, storing nothing, when the item's box is not inside this node.
  bool insert(T item) { return insertBox(item, boxOf_(item)); }

  // The same as remove followed by insert. An item that stays in the one node holding it
  // keeps its presence record and its column entry, which only moves by its new key.
  bool reinsert(T item) { return reinsert(item, boxOf_(item)); }

  // The same for a caller that has the item's box at hand: box must be what the box
  // function gives for the item now.
  bool reinsert(T item, const BoundingBox& box) {
    Presence* presence = shared_->presence.find(item);
    if (presence != nullptr && presence->count == 1 && shared_->root->placeFor(box) == presence->node) {
      presence->node->refile(item, *presence, box);
      return true;
    }
    remove(item);
    return insertBox(item, box);
  }

  // Removes the item from the first node found to hold it; does not look at its box.
  bool remove(T item) {
    Presence* presence = shared_->presence.find(item);
    if (presence == nullptr) return false;
    if (presence->count == 1) {
      presence->node->drop(item, presence->at);
      shared_->presence.erase(item);
      return true;
    }
    // Held by several nodes: the first in depth-first order gives it up.
    QuadTree* first = firstHolder(item);
    first->drop(item, Place());
    --presence->count;
    if (presence->count == 1) {
      presence->node = firstHolder(item);
      presence->at = presence->node->locate(item, Place());
    }
    return true;
  }

  // Every held item whose box, evaluated now, overlaps the area: node by node, depth first,
  // each node's own items in the order of its set.
  template <typename Set>
  void query(const BoundingBox& area, Set* result, bool clear) const {
    if (clear) result->clear();
    if (Culling::IsZeroed(area)) return;
    scan(area, *result);
  }

  // The same result as query, in the same order, as long as every box that changed since
  // its item was inserted has been refreshed. Reads only the keys, never the box function.
  template <typename Set>
  void queryIndexed(const BoundingBox& area, Set* result, bool clear) const {
    if (clear) result->clear();
    if (Culling::IsZeroed(area)) return;
    search(area, *result);
  }

  // Takes the item's box anew as its key, in every node that holds it.
  void refresh(T item) {
    if (shared_->presence.find(item) != nullptr) refresh(item, boxOf_(item));
  }

  // The same for a caller that has the item's box at hand, as for reinsert.
  void refresh(T item, const BoundingBox& box) {
    Presence* presence = shared_->presence.find(item);
    if (presence == nullptr) return;
    if (presence->count == 1) {
      presence->node->rekeyPresent(item, *presence, box);
    } else {
      rekeyEverywhere(item, box);
    }
  }

  // Takes every item's box anew as its key.
  void refreshAll() {
    if (!items_.empty()) refreshOwnKeys();
    if (!subdivided_) return;
    for (auto& child : children_) child->refreshAll();
  }

  const BoundingBox& bounds() const { return bounds_; }

  // A hint for callers that will re-insert or refresh the item soon: asks for the memory
  // where the tree's record of it starts.
  void prefetch(T item) const { shared_->presence.prefetch(item); }

private:
  static constexpr uint32_t MAX_DEPTH = 2;
  static constexpr size_t ITEM_BUCKETS = 10;
  // Column width aimed at, in world units: about one small body wide, so that a crowd
  // stands in many short columns.
  static constexpr float TARGET_CELL = 0.0625f;
  static constexpr int MAX_CELLS = 256;
  // Items wider or taller than this many columns, or with keys too large to bin exactly, are
  // kept apart and tested by every query that reaches their node.
  static constexpr float WIDE_CELLS = 8.0f;
  static constexpr float INDEX_RANGE_CELLS = 4096.0f;
  // Rounding in the overlap test and in the column arithmetic stays far below this.
  static constexpr float SLACK_CELLS = 0.125f;
  static constexpr uint32_t RENEW_BOUNDS_EVERY = 64;
  static constexpr int WIDE = -1;
  static constexpr int NO_CELL = -2;

  using ItemSet = OrderedSet<T>;

  struct Entry {
    BoundingBox key;
    T item;
    // The item's slot in its node's set, which knows its place in the set's order.
    typename ItemSet::Slot slot;
  };
  // Where a node keeps an entry: its column, its index there and the top edge of its key,
  // by which a search finds it when the index is stale.
  struct Place {
    int cell = NO_CELL;
    uint32_t index = 0;
    float keyY = 0.0f;
  };
  struct Presence {
    QuadTree* node = nullptr;
    // Where its entry was last put, which finds it at once unless others moved it since;
    // known only while one node holds it.
    Place at;
    uint32_t count = 0;
  };
  struct Hit {
    T item;
    typename ItemSet::Slot slot;
    // Looked up only when there are hits to sort.
    typename ItemSet::Order order;
  };
  // Owned by the root, shared by its nodes.
  struct Shared {
    QuadTree* root = nullptr;
    QuadTreeDetail::PointerMap<T, Presence> presence;
    std::vector<Hit> hits;
    std::vector<Entry> moved;
  };

  QuadTree(const BoundingBox& bounds, const BoxFunction& boxOf, uint32_t depth, Shared* shared)
    : bounds_(bounds), boxOf_(boxOf), subdivided_(depth < MAX_DEPTH),
      ownShared_(shared == nullptr ? std::make_unique<Shared>() : nullptr),
      shared_(shared == nullptr ? ownShared_.get() : shared), items_(ITEM_BUCKETS, 1.0f) {
    if (ownShared_) ownShared_->root = this;
    boundsZeroed_ = Culling::IsZeroed(bounds);
    setUpColumns();
    if (!subdivided_) return;
    const float hw = bounds.width * 0.5f;
    const float hh = bounds.height * 0.5f;
    // Top-left, bottom-left, top-right, bottom-right.
    const BoundingBox quarters[4] = {{bounds.x, bounds.y, hw, hh},
                                     {bounds.x, bounds.y - hh, hw, hh},
                                     {bounds.x + hw, bounds.y, hw, hh},
                                     {bounds.x + hw, bounds.y - hh, hw, hh}};
    for (int i = 0; i < 4; ++i) {
      children_[i] = std::unique_ptr<QuadTree>(new QuadTree(quarters[i], boxOf, depth + 1, shared_));
      children_[i]->parent_ = this;
      children_[i]->indexInParent_ = i;
      childBounds_[i] = quarters[i];
      // A zeroed box overlaps nothing; the search skips such a child.
      childSearchable_[i] = !Culling::IsZeroed(quarters[i]);
    }
  }

  // Counts an item coming into (1) or leaving (-1) this node's set, here and above.
  void countHeld(int change) {
    for (QuadTree* node = this; node != nullptr; node = node->parent_) {
      node->held_ += static_cast<size_t>(change);
      if (node->parent_ != nullptr) node->parent_->childHeld_[node->indexInParent_] += static_cast<size_t>(change);
    }
  }

  // Columns split the node by the left edge of the keys; each column is sorted by top edge.
  void setUpColumns() {
    const float width = bounds_.width;
    cellCount_ = 1;
    if (std::isfinite(width) && std::isfinite(bounds_.x) && width > 2.0f * TARGET_CELL) {
      cellCount_ = static_cast<int>(std::fmin(width / TARGET_CELL, static_cast<float>(MAX_CELLS)));
    }
    if (cellCount_ == 1) {
      cells_.resize(1);
      occupied_.resize(1);
      return;
    }
    // Small keys and the others in columns of their own, so that a few large keys do not
    // widen every query's reach among many small ones.
    cells_.resize(2 * static_cast<size_t>(cellCount_));
    occupied_.resize((cells_.size() + 63) / 64);
    cellOrigin_ = bounds_.x;
    cellWidth_ = width / static_cast<float>(cellCount_);
    inverseCellWidth_ = static_cast<float>(cellCount_) / width;
    sizeLimit_ = WIDE_CELLS * cellWidth_;
    indexLimit_ = INDEX_RANGE_CELLS * cellWidth_;
    slack_ = SLACK_CELLS * cellWidth_;
  }

  // Monotonic in x, so a range of x maps to a range of columns.
  int column(float x) const {
    const float f = (x - cellOrigin_) * inverseCellWidth_;
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(cellCount_)) return cellCount_ - 1;
    return static_cast<int>(f);
  }

  bool indexable(float value) const { return std::fabs(value) < indexLimit_; }

  // A small key far inside indexLimit_ is binned exactly enough: rounding in the overlap
  // test stays well below the slack a query adds on each side. NaN keys go apart too.
  int cellFor(const BoundingBox& key) const {
    if (cellCount_ == 1) return 0;
    if (!(key.width <= sizeLimit_ && key.height <= sizeLimit_ && indexable(key.x) && indexable(key.y) &&
          indexable(key.width) && indexable(key.height))) {
      return WIDE;
    }
    const bool small = key.width <= cellWidth_ && key.height <= cellWidth_;
    return column(key.x) + (small ? 0 : cellCount_);
  }

  // 0 for the columns of small keys, 1 for the others.
  int sizeClass(int cell) const { return cell >= cellCount_ ? 1 : 0; }

  std::vector<Entry>& list(int cell) { return cell == WIDE ? wide_ : cells_[static_cast<size_t>(cell)]; }
  const std::vector<Entry>& list(int cell) const {
    return cell == WIDE ? wide_ : cells_[static_cast<size_t>(cell)];
  }

  static bool SameBox(const BoundingBox& a, const BoundingBox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }

  // Puts the item into the set and gives its entry the item's slot there. False when the
  // item was already there.
  bool enter(T item, Entry& entry) {
    const auto added = items_.insert(item);
    if (!added.second) return false;
    countHeld(1);
    entry.slot = added.first;
    return true;
  }

  // The root's descent for a box: the node insert would store it in, or null.
  QuadTree* placeFor(const BoundingBox& box) {
    if (!culling_.firstInsideSecond(box, bounds_)) return nullptr;
    QuadTree* node = this;
    while (node->subdivided_) {
      int inside = 0;
      while (inside < 4 && !node->culling_.firstInsideSecond(box, node->childBounds_[inside])) ++inside;
      if (inside == 4) break;
      node = node->children_[inside].get();
    }
    return node;
  }

  bool insertBox(T item, const BoundingBox& box) {
    QuadTree* node = placeFor(box);
    if (node == nullptr) {
      // Left the tree's region: copies still held elsewhere keep their node, with this box.
      if (shared_->presence.find(item) != nullptr) refreshCopies(item, box);
      return false;
    }
    node->store(item, box);
    return true;
  }

  // Remove and insert into this same node, which holds the item alone.
  void refile(T item, Presence& presence, const BoundingBox& box) {
    const Place at = locate(item, presence.at);
    items_.renew(list(at.cell)[at.index].slot);
    presence.at = moveEntry(at, box);
  }

  void rekeyPresent(T item, Presence& presence, const BoundingBox& box) {
    presence.at = moveEntry(locate(item, presence.at), box);
  }

  void store(T item, const BoundingBox& box) {
    Entry entry{box, item, ItemSet::NONE};
    if (!enter(item, entry)) {
      // Already here: the item stays once, under its box of now.
      refreshCopies(item, box);
      return;
    }
    const Place at = file(cellFor(box), entry);
    Presence& presence = shared_->presence[item];
    ++presence.count;
    presence.node = this;
    presence.at = at;
    // Copies held elsewhere were keyed with an older box.
    if (presence.count > 1) refreshCopies(item, box);
  }

  void refreshCopies(T item, const BoundingBox& box) {
    Presence* presence = shared_->presence.find(item);
    if (presence->count == 1) {
      presence->node->rekeyPresent(item, *presence, box);
    } else {
      rekeyEverywhere(item, box);
    }
  }

  void rekeyEverywhere(T item, const BoundingBox& box) { shared_->root->rekeyInSubtree(item, box); }

  void rekeyInSubtree(T item, const BoundingBox& box) {
    if (items_.contains(item)) {
      moveEntry(locate(item, Place()), box);
    }
    if (!subdivided_) return;
    for (auto& child : children_) child->rekeyInSubtree(item, box);
  }

  // Where this node keeps the item's entry: at the hinted index, else in the hinted column
  // where its top edge would be, then all of that column, then a search of all.
  Place locate(T item, const Place& hint) const {
    if (hint.cell != NO_CELL) {
      const std::vector<Entry>& entries = list(hint.cell);
      if (hint.index < entries.size() && entries[hint.index].item == item) return hint;
      if (hint.cell != WIDE && entries.size() > 8) {
        const float keyY = hint.keyY;
        auto it = std::partition_point(entries.begin(), entries.end(),
                                       [keyY](const Entry& entry) { return entry.key.y < keyY; });
        for (; it != entries.end() && it->key.y == keyY; ++it) {
          if (it->item == item) return {hint.cell, static_cast<uint32_t>(it - entries.begin()), keyY};
        }
      }
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item == item) return {hint.cell, static_cast<uint32_t>(i), entries[i].key.y};
      }
    }
    for (int cell = WIDE; cell < static_cast<int>(cells_.size()); ++cell) {
      const std::vector<Entry>& entries = list(cell);
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].item == item) return {cell, static_cast<uint32_t>(i), entries[i].key.y};
      }
    }
    return Place();
  }

  // Columns stay sorted by top edge; the list apart keeps no order.
  Place file(int cell, const Entry& entry) {
    if (cell == WIDE) {
      wide_.push_back(entry);
      return {cell, static_cast<uint32_t>(wide_.size() - 1), entry.key.y};
    }
    std::vector<Entry>& entries = cells_[static_cast<size_t>(cell)];
    auto at = entries.end();
    if (entries.size() > 8) {
      at = std::partition_point(entries.begin(), entries.end(),
                                [&entry](const Entry& other) { return !(other.key.y > entry.key.y); });
    } else {
      while (at != entries.begin() && (at - 1)->key.y > entry.key.y) --at;
    }
    const auto index = static_cast<uint32_t>(at - entries.begin());
    entries.insert(at, entry);
    occupied_[static_cast<size_t>(cell) / 64] |= uint64_t(1) << (cell % 64);
    noteSize(cell, entry.key);
    return {cell, index, entry.key.y};
  }

  // The widest and tallest keys in a class of columns bound how far from an area a match
  // there can start, and the span of all its keys which areas can meet one at all. Both
  // only grow until refreshAll takes them anew.
  void noteSize(int cell, const BoundingBox& key) {
    const int size = sizeClass(cell);
    if (key.width > widest_[size]) widest_[size] = key.width;
    if (key.height > tallest_[size]) tallest_[size] = key.height;
    // Keys in columns are finite.
    Span& span = spans_[size];
    if (key.x < span.left) span.left = key.x;
    if (key.x + key.width > span.right) span.right = key.x + key.width;
    if (key.y - key.height < span.bottom) span.bottom = key.y - key.height;
    if (key.y > span.top) span.top = key.y;
  }

  // Whether an area, indexable or not, may meet a key of each class in its columns.
  void mayMeet(const BoundingBox& area, bool (&meet)[2]) const {
    if (cellCount_ == 1 ||
        !(indexable(area.x) && indexable(area.y) && indexable(area.width) && indexable(area.height))) {
      meet[0] = meet[1] = true;
      return;
    }
    for (int size = 0; size < 2; ++size) {
      const Span& span = spans_[size];
      meet[size] = !(area.x > span.right + slack_ || area.x + area.width < span.left - slack_ ||
                     area.y < span.bottom - slack_ || area.y - area.height > span.top + slack_);
    }
  }

  void unfile(int cell, size_t index) {
    std::vector<Entry>& entries = list(cell);
    if (cell == WIDE) {
      entries[index] = entries.back();
      entries.pop_back();
    } else {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
      if (entries.empty()) occupied_[static_cast<size_t>(cell) / 64] &= ~(uint64_t(1) << (cell % 64));
    }
  }

  // Gives the entry at a place the new key; returns where it is then. Within a column it
  // moves only past the entries its top edge now passes, which for a small move are few.
  Place moveEntry(const Place& from, const BoundingBox& box) {
    const int cell = from.cell;
    const size_t index = from.index;
    std::vector<Entry>& entries = list(cell);
    if (SameBox(entries[index].key, box)) return {cell, from.index, box.y};
    const int target = cellFor(box);
    if (target == cell) {
      if (cell == WIDE) {
        entries[index].key = box;
        return {cell, from.index, box.y};
      }
      noteSize(cell, box);
      Entry entry = entries[index];
      entry.key = box;
      size_t at = index;
      while (at > 0 && entries[at - 1].key.y > box.y) {
        entries[at] = entries[at - 1];
        --at;
      }
      while (at + 1 < entries.size() && entries[at + 1].key.y < box.y) {
        entries[at] = entries[at + 1];
        ++at;
      }
      entries[at] = entry;
      return {cell, static_cast<uint32_t>(at), box.y};
    }
    Entry entry = entries[index];
    entry.key = box;
    unfile(cell, index);
    return file(target, entry);
  }

  void drop(T item, const Place& hint) {
    const Place at = locate(item, hint);
    items_.eraseSlot(list(at.cell)[at.index].slot);
    countHeld(-1);
    unfile(at.cell, at.index);
  }

  QuadTree* firstHolder(T item) {
    if (items_.contains(item)) return this;
    if (!subdivided_) return nullptr;
    for (auto& child : children_) {
      if (QuadTree* found = child->firstHolder(item)) return found;
    }
    return nullptr;
  }

  void refreshOwnKeys() {
    // The size bounds and spans are taken anew now and then; in between they only grow,
    // and the keys that did not change need no look.
    const bool anew = ++refreshes_ % RENEW_BOUNDS_EVERY == 0;
    if (anew) {
      widest_[0] = widest_[1] = 0.0f;
      tallest_[0] = tallest_[1] = 0.0f;
      spans_[0] = spans_[1] = Span();
    }
    std::vector<Entry>& moved = shared_->moved;
    moved.clear();
    // Only the columns that hold something: a node has hundreds.
    for (size_t word = 0; word < occupied_.size(); ++word) {
      for (uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1) {
        refreshList(static_cast<int>(word * 64 + static_cast<size_t>(__builtin_ctzll(bits))), moved, anew);
      }
    }
    refreshList(WIDE, moved, anew);
    for (const Entry& entry : moved) {
      const Place at = file(cellFor(entry.key), entry);
      Presence* presence = shared_->presence.find(entry.item);
      if (presence->count == 1) presence->at = at;
    }
  }

  // Updates the keys of one list; entries whose key changed column or top edge are taken
  // out into moved, to be filed again.
  void refreshList(int cell, std::vector<Entry>& moved, bool anew) {
    std::vector<Entry>& entries = list(cell);
    const bool column = cell != WIDE;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const BoundingBox box = boxOf_(entries[i].item);
      if (SameBox(box, entries[i].key)) {
        if (column && anew) noteSize(cell, box);
        if (kept != i) entries[kept] = entries[i];
        ++kept;
        continue;
      }
      Entry entry = entries[i];
      const bool stays = column ? cellFor(box) == cell && box.y == entry.key.y : cellFor(box) == WIDE;
      entry.key = box;
      if (!stays) {
        moved.push_back(entry);
        continue;
      }
      if (column) noteSize(cell, box);
      entries[kept++] = entry;
    }
    entries.resize(kept);
    if (column && kept == 0) occupied_[static_cast<size_t>(cell) / 64] &= ~(uint64_t(1) << (cell % 64));
  }

  template <typename Set>
  void scan(const BoundingBox& area, Set& result) const {
    if (boundsZeroed_ || !Culling::Overlap(area, bounds_)) return;
    for (T item : items_) {
      const BoundingBox box = boxOf_(item);
      if (!Culling::IsZeroed(box) && Culling::Overlap(area, box)) result.insert(item);
    }
    if (!subdivided_) return;
    for (const auto& child : children_) child->scan(area, result);
  }

  template <typename Set>
  void search(const BoundingBox& area, Set& result) const {
    if (boundsZeroed_ || !Culling::Overlap(area, bounds_)) return;
    searchWithin(area, result);
  }

  // The area overlaps this node. Subtrees that hold nothing are not entered: a scan finds
  // nothing there either.
  template <typename Set>
  void searchWithin(const BoundingBox& area, Set& result) const {
    // Most nodes an area reaches hold nothing near it.
    if (!items_.empty()) {
      bool meet[2];
      mayMeet(area, meet);
      if (!wide_.empty() || meet[0] || meet[1]) collect(area, meet, result);
    }
    if (!subdivided_) return;
    for (int i = 0; i < 4; ++i) {
      if (childHeld_[i] != 0 && childSearchable_[i] && Culling::Overlap(area, childBounds_[i])) {
        children_[i]->searchWithin(area, result);
      }
    }
  }

  // A key in a column can overlap the area only if its left edge lies between the area's
  // left edge less the widest key and the area's right edge, and its top edge between the
  // area's bottom edge and its top edge plus the tallest key.
  template <typename Set>
  void collect(const BoundingBox& area, const bool (&meet)[2], Set& result) const {
    std::vector<Hit>& hits = shared_->hits;
    hits.clear();
    const auto take = [&](const Entry& entry) {
      if (Culling::Overlap(area, entry.key) && !Culling::IsZeroed(entry.key)) {
        hits.push_back({entry.item, entry.slot, {}});
      }
    };
    const float left = area.x;
    const float right = area.x + area.width;
    const float top = area.y;
    const float bottom = area.y - area.height;
    const bool columns = cellCount_ > 1 && indexable(left) && indexable(right) && indexable(area.width);
    const bool rows = cellCount_ > 1 && indexable(top) && indexable(bottom) && indexable(area.height);
    const float lowest = bottom - slack_;
    const int classes = cellCount_ > 1 ? 2 : 1;
    for (int size = 0; size < classes; ++size) {
      if (columns && rows && !meet[size]) continue;
      const int base = size * cellCount_;
      int first = 0;
      int last = cellCount_ - 1;
      if (columns) {
        first = column(left - widest_[size] - slack_);
        last = column(right + slack_);
      }
      const float highest = top + tallest_[size] + slack_;
      for (int cell = base + first; cell <= base + last; ++cell) {
        const std::vector<Entry>& entries = cells_[static_cast<size_t>(cell)];
        if (!rows) {
          for (const Entry& entry : entries) take(entry);
          continue;
        }
        auto it = entries.begin();
        const auto end = entries.end();
        // Short columns are walked; longer ones halved to the first top edge above lowest.
        if (end - it > 8) {
          it = std::partition_point(it, end, [lowest](const Entry& entry) { return !(entry.key.y > lowest); });
        } else {
          while (it != end && !(it->key.y > lowest)) ++it;
        }
        for (; it != end && it->key.y < highest; ++it) take(*it);
      }
    }
    for (const Entry& entry : wide_) take(entry);
    if (hits.size() > 1) {
      for (Hit& hit : hits) hit.order = items_.order(hit.slot);
      putInSetOrder(hits);
    }
    for (const Hit& hit : hits) result.insert(hit.item);
  }

  static void putInSetOrder(std::vector<Hit>& hits) {
    // Few hits: insertion sort.
    for (size_t i = 1; i < hits.size(); ++i) {
      const Hit hit = hits[i];
      size_t j = i;
      for (; j > 0 && hit.order < hits[j - 1].order; --j) {
        hits[j] = hits[j - 1];
      }
      hits[j] = hit;
    }
  }

  BoundingBox bounds_;
  BoxFunction boxOf_;
  bool subdivided_;
  Culling culling_;
  std::unique_ptr<Shared> ownShared_;
  Shared* shared_;
  std::array<std::unique_ptr<QuadTree>, 4> children_;
  // What the descent and the search ask of the children, kept here beside each other.
  std::array<BoundingBox, 4> childBounds_;
  std::array<size_t, 4> childHeld_ = {0, 0, 0, 0};
  std::array<bool, 4> childSearchable_ = {false, false, false, false};
  int indexInParent_ = 0;
  // Walks its items in the order of a std::unordered_set of the same history.
  ItemSet items_;

  bool boundsZeroed_ = false;
  int cellCount_ = 1;
  float cellOrigin_ = 0.0f;
  float cellWidth_ = 0.0f;
  float inverseCellWidth_ = 0.0f;
  float sizeLimit_ = 0.0f;
  float indexLimit_ = 0.0f;
  float slack_ = 0.0f;
  struct Span {
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
  };
  Span spans_[2];
  float widest_[2] = {0.0f, 0.0f};
  float tallest_[2] = {0.0f, 0.0f};
  std::vector<std::vector<Entry>> cells_;
  std::vector<Entry> wide_;
  // One bit per column, set while it holds entries.
  std::vector<uint64_t> occupied_;
  uint32_t refreshes_ = 0;
  QuadTree* parent_ = nullptr;
  // Items held by this node and the nodes below it.
  size_t held_ = 0;
};

} // namespace Velkor
