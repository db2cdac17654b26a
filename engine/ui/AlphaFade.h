#pragma once

namespace engine {

class FrameTime;

// A linear fade of one alpha value over time, read from the world's clock when asked (no
// per-frame work). Starting a fade replaces the running one from wherever it has got to.
class AlphaFade {
 public:
  float Value(const FrameTime& time) const;
  bool IsRunning(const FrameTime& time) const;
  // Fades from the current value to target over duration seconds (scaled, or unscaled when
  // ignoreTimeScale); a duration of 0 or less sets the target at once.
  void Start(float target, float duration, bool ignoreTimeScale, const FrameTime& time);
  // Ends any fade at value.
  void Set(float value);
  // Ends any fade where it has got to.
  void Freeze(const FrameTime& time) { Set(Value(time)); }

 private:
  double Now(const FrameTime& time) const;

  float _from = 1.0f;
  float _to = 1.0f;
  float _duration = 0;
  double _startedAt = 0;
  bool _unscaled = false;
};

}  // namespace engine
