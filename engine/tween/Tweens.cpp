/*
 * Runs eased value changes, one step per frame. The public starters wrap each value in a Vector3
 * getter and setter and pass them to Add, which queues a Running entry. The frame hook calls
 * Advance, which steps each entry through Step and removes it when it ends or its target is gone.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Tweens::Tweens(World& world) : _world(world) {
  _hook = world.AddFrameHook(FramePhase::AfterFrame, [this] { Advance(); });
}

Tweens::~Tweens() {
  // The hook's lambda captures this, so it must not outlive the object.
  _world.RemoveFrameHook(_hook);
}

TweenId Tweens::MovePosition(Transform& target, const Vector3& to, float duration, TweenOptions options) {
  // The lambdas hold a plain reference to the Transform; Advance checks the game object's handle
  // before Step calls them.
  return Add(
      target.GetGameObject(), [&target] { return target.Position(); },
      [&target](const Vector3& v) { target.SetPosition(v); }, to, duration, std::move(options));
}

TweenId Tweens::MoveLocalPosition(Transform& target, const Vector3& to, float duration,
                                  TweenOptions options) {
  return Add(
      target.GetGameObject(), [&target] { return target.LocalPosition(); },
      [&target](const Vector3& v) { target.SetLocalPosition(v); }, to, duration, std::move(options));
}

TweenId Tweens::Scale(Transform& target, const Vector3& to, float duration, TweenOptions options) {
  return Add(
      target.GetGameObject(), [&target] { return target.LocalScale(); },
      [&target](const Vector3& v) { target.SetLocalScale(v); }, to, duration, std::move(options));
}

TweenId Tweens::Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration, TweenOptions options) {
  // The float travels in x, so one Vector3 path serves every kind of tween.
  return Add(
      target, [get = std::move(get)] { return Vector3(get(), 0, 0); },
      [set = std::move(set)](const Vector3& v) { set(v.x); }, {to, 0, 0}, duration, std::move(options));
}

TweenId Tweens::Vector(Object& target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                       const Vector3& to, float duration, TweenOptions options) {
  return Add(target, std::move(get), std::move(set), to, duration, std::move(options));
}

TweenId Tweens::Add(Object& target, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                    const Vector3& to, float duration, TweenOptions options) {
  Running tween{_nextId++,
                &target,
                std::move(get),
                std::move(set),
                {},
                to,
                std::max(0.0f, duration),
                0,
                std::max(0.0f, options.delay),
                false,
                std::move(options)};
  TweenId id{tween.id};
  // The completion runs before the caller gets an id, and the empty id returned matches no tween.
  if (tween.delay == 0 && tween.duration == 0) {
    tween.set(to);
    if (tween.options.onComplete) tween.options.onComplete();
    return {};
  }
  _tweens.push_back(std::move(tween));
  return id;
}

void Tweens::Advance() {
  float delta = _world.GetTime().DeltaTime();
  // Completions may add or kill tweens: step a snapshot of ids.
  _advancing.clear();
  for (const auto& tween : _tweens) _advancing.push_back(tween.id);
  for (uint64_t id : _advancing) {
    // Looked up by id for each step, because an earlier completion may have killed this tween or
    // moved the entries. Tweens added meanwhile are not in the snapshot and wait for the next
    // frame.
    auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Running& t) { return t.id == id; });
    if (it == _tweens.end()) continue;
    if (!it->target.IsAlive()) {
      _tweens.erase(it);
      continue;
    }
    if (!Step(*it, delta)) continue;
    // Taken out before the entry is erased, so the callback survives and can add or kill tweens;
    // inside it, IsRunning is already false for this id.
    auto onComplete = std::move(it->options.onComplete);
    _tweens.erase(
        std::find_if(_tweens.begin(), _tweens.end(), [id](const Running& t) { return t.id == id; }));
    if (onComplete) onComplete();
  }
}

bool Tweens::Step(Running& tween, float delta) {
  if (!tween.started) {
    tween.delay -= delta;
    if (tween.delay > 1e-6f) return false;
    tween.started = true;
    tween.from = tween.get();
    // With a delay of 0.05 and frames of 0.02, the third frame leaves -0.01, so 0.01 counts as
    // elapsed. Without a delay the whole frame counts.
    delta = -tween.delay;  // the part of this frame after the delay
  }
  tween.elapsed += delta;
  // A delayed tween may have a duration of 0; it finishes on its first step without dividing by
  // zero.
  float t = tween.duration <= 0 ? 1.0f : tween.elapsed / tween.duration;
  bool done = t >= 1.0f - 1e-6f;  // float sums of frame times fall a hair short
  // Unclamped, so the back and elastic curves can pass the end value; the last step sets the exact
  // end.
  tween.set(done ? tween.to : Vector3::LerpUnclamped(tween.from, tween.to, Evaluate(tween.options.ease, t)));
  return done;
}

void Tweens::Kill(TweenId id) {
  std::erase_if(_tweens, [id](const Running& t) { return t.id == id.value; });
}

void Tweens::KillAll(const Object& target) {
  // Compares object addresses. The move and scale tweens are stored under the game object, so
  // passing their Transform here does not match them.
  std::erase_if(_tweens, [&target](const Running& t) { return t.target.Get() == &target; });
}

bool Tweens::IsRunning(TweenId id) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [id](const Running& t) { return t.id == id.value; });
}

}  // namespace engine
