#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0;                   // scaled seconds before the tween starts
  std::function<void()> onComplete;  // runs once, after the final value is applied
};

// Identifies a running tween; zero is none.
struct TweenId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

// Eased changes of values over scaled time, advanced after LateUpdate. Each tween belongs
// to a target object and ends silently when the target is destroyed. The start value is
// read when the tween starts (after its delay). A duration of 0 applies the end value at
// once, inside the call, when there is no delay.
class Tweens : public WorldService {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;

  // On the current world.
  static Tweens& Current() { return World::Current().Service<Tweens>(); }

  TweenId MovePosition(Transform& target, const Vector3& to, float duration, TweenOptions options = {});
  TweenId MoveLocalPosition(Transform& target, const Vector3& to, float duration, TweenOptions options = {});
  TweenId Scale(Transform& target, const Vector3& to, float duration, TweenOptions options = {});
  // Any float of the target (an alpha, a fill amount...) through a getter and a setter.
  TweenId Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                float duration, TweenOptions options = {});
  TweenId Vector(Object& target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                 const Vector3& to, float duration, TweenOptions options = {});

  void Kill(TweenId id);
  // Every tween of the target; their completions do not run.
  void KillAll(const Object& target);
  bool IsRunning(TweenId id) const;
  size_t Count() const { return _tweens.size(); }

 private:
  struct Running {
    uint64_t id;
    Handle<Object> target;
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
    Vector3 from, to;
    float duration, elapsed = 0, delay;
    bool started = false;
    TweenOptions options;
  };

  TweenId Add(Object& target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
              const Vector3& to, float duration, TweenOptions options);
  void Advance();
  // True when the tween has ended.
  bool Step(Running& tween, float delta);

  World& _world;
  int _hook;
  std::vector<Running> _tweens;
  std::vector<uint64_t> _advancing;  // ids of the tweens this frame steps, kept for its room
  uint64_t _nextId = 1;
};

}  // namespace engine
