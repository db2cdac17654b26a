#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Renderer;
}

// A tracer that stretches along its local z axis to the hit distance over a few physics steps
// after a delay, then vanishes.
class BulletTrailController : public engine::Component {
 public:
  static constexpr float _stretchSeconds = 0.03f;
  static constexpr float _scalePerUnit = 8.8f;

  // Template value.
  void SetRenderer(engine::Renderer* renderer);

  void PlayEffect(float distance, float delay);
  bool GetIsPlaying() const { return _isPlaying; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Handle<engine::Renderer> _renderer;
  float _delay = 0;
  float _targetScale = 0;
  bool _isPlaying = false;
  float _duration = 0;
  float _currentDelay = 0;
  float _width = 1;
};
