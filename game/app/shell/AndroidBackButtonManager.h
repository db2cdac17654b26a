#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"

// The run's stack of back-key handlers. Each open panel pushes one; a press of the back key runs
// the top one and removes it, except a lone bottom entry, which stays. Entries whose target is gone
// (a panel of an earlier scene) are dropped before the top is taken.
class AndroidBackButtonManager : public engine::Component {
 public:
  // A handler bound to a target object and one of its methods, named. Two are equal when both the
  // target and the method are, so a fresh one made for the same pair finds the one pushed earlier.
  class VoidCallback {
   public:
    VoidCallback(engine::Object* target, std::string method, std::function<void()> call)
        : _target(target), _method(std::move(method)), _call(std::move(call)) {}

    bool operator==(const VoidCallback& other) const {
      return _target == other._target && _method == other._method;
    }
    bool IsAlive() const { return _target.IsAlive(); }
    const std::string& GetMethod() const { return _method; }
    engine::Object* GetTarget() const { return _target.Get(); }
    // Runs only while the target lives.
    void operator()() const {
      if (IsAlive() && _call) _call();
    }

   private:
    engine::Handle<engine::Object> _target;
    std::string _method;
    std::function<void()> _call;
  };

  static inline engine::WorldLocal<AndroidBackButtonManager*> _sharedInstance = nullptr;

  // Made on first use on a persistent object "AndroidBackButtonManager".
  static AndroidBackButtonManager* GetSharedInstance();

  // Pushes on top; the same callback may stand several times.
  void SetBackButtonEvent(VoidCallback backButtonEvent);
  // Removes the lowest equal entry; nothing when there is none.
  void RemoveBackButtonEvent(const VoidCallback& backButtonEvent);
  void ClearBackButtonEvent();

  // Bottom first.
  const std::vector<VoidCallback>& GetBackButtonEventList() const { return _backButtonEventList; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<VoidCallback> _backButtonEventList;
};
