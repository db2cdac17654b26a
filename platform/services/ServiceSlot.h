#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace platform::services {

// One service of the registry: the instance in use, made by its default maker on first use
// unless one was set. A replaced instance is kept until the slot dies, so references handed out
// before never dangle.
template <class T>
class ServiceSlot {
 public:
  template <class MakeDefault>
  T& Get(MakeDefault&& makeDefault) {
    if (!_current) _current = makeDefault();
    return *_current;
  }
  void Set(std::unique_ptr<T> next) {
    if (_current) _retired.push_back(std::move(_current));
    _current = std::move(next);
  }

 private:
  std::unique_ptr<T> _current;
  std::vector<std::unique_ptr<T>> _retired;
};

}  // namespace platform::services
