#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The values of every WorldLocal of one world, by slot. Slots are made on first use from the
// declaration's initial value and destroyed with the world, after its objects.
class WorldLocalStore {
 public:
  WorldLocalStore() = default;
  WorldLocalStore(const WorldLocalStore&) = delete;
  WorldLocalStore& operator=(const WorldLocalStore&) = delete;

  template <class T>
  T& Get(int slot, const T& initial) {
    if (slot >= static_cast<int>(_slots.size())) _slots.resize(slot + 1);
    auto& held = _slots[slot];
    if (!held) held = std::make_unique<Holder<T>>(initial);
    return static_cast<Holder<T>&>(*held).value;
  }

  // The store of the current world, or the process's own one while no world is current.
  static WorldLocalStore& Current();

  static int ReserveSlot() {
    static std::atomic<int> next{0};
    return next++;
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    explicit Holder(const T& initial) : value(initial) {}
    T value;
  };
  std::vector<std::unique_ptr<Slot>> _slots;
};

// A static whose value belongs to the world that is current: several client worlds in one process
// never share one. Reads and writes keep the syntax of a plain static (`GameData::_gold = 5`,
// `if (GameData::_isBotPlayer)`, `_instance->Refresh()`); members of class values go through `->`.
template <class T>
class WorldLocal {
 public:
  WorldLocal() : _initial() {}
  WorldLocal(T initial) : _initial(std::move(initial)) {}  // NOLINT: reads like the plain static
  WorldLocal(const WorldLocal&) = delete;

  T& get() const { return WorldLocalStore::Current().Get<T>(_slot, _initial); }
  operator T&() const { return get(); }  // NOLINT
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

  template <class U>
  WorldLocal& operator=(U&& value) {
    get() = std::forward<U>(value);
    return *this;
  }
  // Braced lists: `_tankLevel = {4, 1, 1, 1, 1, 1}`, `_chestCount = {}`.
  WorldLocal& operator=(const T& value) {
    get() = value;
    return *this;
  }
  // Non-const, so that `= {}` never makes a temporary holder (and slot) to copy from.
  WorldLocal& operator=(WorldLocal& other) {
    get() = other.get();
    return *this;
  }
  template <class U>
  WorldLocal& operator+=(const U& value) {
    get() += value;
    return *this;
  }
  template <class U>
  WorldLocal& operator-=(const U& value) {
    get() -= value;
    return *this;
  }
  T& operator++() { return ++get(); }
  T operator++(int) { return get()++; }
  T& operator--() { return --get(); }
  T operator--(int) { return get()--; }
  template <class I>
  decltype(auto) operator[](I&& index) const {
    return get()[std::forward<I>(index)];
  }
  auto begin() const requires requires(T& value) { value.begin(); }
  { return get().begin(); }
  auto end() const requires requires(T& value) { value.end(); }
  { return get().end(); }

  // Templated operators of the value (std::string's ==) do not see through the conversion.
  template <class U>
  friend bool operator==(const WorldLocal& local, const U& value) {
    return local.get() == value;
  }
  template <class U>
  friend auto operator<=>(const WorldLocal& local, const U& value) {
    return local.get() <=> value;
  }
  // Test failure messages print the value.
  template <class Stream>
  friend Stream& operator<<(Stream& stream, const WorldLocal& local) requires requires {
    stream.rdbuf();  // streams only: `1 << _shift` stays a shift
    stream << local.get();
  }
  {
    stream << local.get();
    return stream;
  }

 private:
  int _slot = WorldLocalStore::ReserveSlot();
  T _initial;
};

}  // namespace engine
