#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Scrolls a track texture at a given speed: every frame the texture offset of the track
// renderer's shared material moves along the track by speed x scroll factor x frame time,
// wrapping at 1. It makes no material instance, so colours set on the shared track material
// (the tank's colour part drives one for both tracks) keep reaching the track. A speed of 0
// leaves the material untouched.
class CaterpillarAnimator : public Component {
 public:
  static constexpr const char* kTextureProperty = "_MainTex";

  float GetSpeed() const { return _speed; }
  // NaN reads as 0 (stopped).
  void SetSpeed(float speed);
  // Texture units per unit of speed and second.
  void SetScrollFactor(float factor) { _scrollFactor = factor; }
  // The renderer that wears the track; the renderer on the same object unless set.
  void SetTrackRenderer(Renderer* renderer) { _track = renderer; }
  // Current offset along the track, in [0, 1).
  float GetOffset() const { return _offset; }

 protected:
  void Update() override;

 private:
  Renderer* TrackRenderer();

  Handle<Renderer> _track;
  float _speed = 0;
  float _scrollFactor = 0.01f;
  float _offset = 0;
};

}  // namespace engine
