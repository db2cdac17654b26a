#pragma once

#include <cstdint>

namespace engine {

// The clock state of one world. Game code reads it through Time.
class FrameTime {
 public:
  static constexpr float kPhysicsStep = 0.02f;        // seconds of scaled time per physics step
  static constexpr float kMaximumDeltaTime = 0.333f;  // scaled seconds a frame may advance at most
  static constexpr float kFrameCap = 60.0f;           // frames per second

  int64_t FrameCount() const { return _frameCount; }
  int64_t CompletedPhysicsSteps() const { return _completedPhysicsSteps; }
  // Inside a physics step these read the step and the physics clock.
  float DeltaTime() const { return _inPhysicsStep ? kPhysicsStep : _deltaTime; }
  double ScaledTime() const { return _inPhysicsStep ? _physicsTime : _scaledTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double UnscaledTime() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  bool InPhysicsStep() const { return _inPhysicsStep; }

  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  // Host loop only.
  void BeginFrame(float unscaledDelta);
  // Physics steps this frame's time needs; advances the physics clock when taken.
  bool TakePhysicsStep();
  void SetInPhysicsStep(bool inside) { _inPhysicsStep = inside; }
  void EndPhysicsStep() { ++_completedPhysicsSteps; }

 private:
  int64_t _frameCount = 0;
  int64_t _completedPhysicsSteps = 0;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  double _scaledTime = 0;
  double _unscaledTime = 0;
  double _physicsTime = 0;
  double _physicsAccumulator = 0;
  float _timeScale = 1;
  bool _inPhysicsStep = false;
};

}  // namespace engine
