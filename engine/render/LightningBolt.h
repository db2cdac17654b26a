#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class LineRenderer;

// Animates a jagged bolt from a start object (its own object unless set) to an end object
// while enabled: in its first frame step and then every `interval` seconds it draws a fresh zig-zag through
// the LineRenderer on the same object, ending exactly on the end object's position. Without an
// end object the bolt ends at the end position. The zig-zags come from a seeded generator, so
// runs repeat exactly.
class LightningBolt : public Component {
 public:
  struct Settings {
    int segments = 16;          // line pieces between start and end (at least 1)
    float chaosFactor = 0.15f;  // largest sideways offset as a fraction of the bolt's length
    float interval = 0.05f;     // seconds between fresh shapes
    uint32_t seed = 1;
  };

  LightningBolt() = default;
  explicit LightningBolt(const Settings& settings) : _settings(settings) {}

  void SetStartObject(GameObject* start) { _start = start; }
  void SetEndObject(GameObject* end) { _end = end; }
  GameObject* GetEndObject() const { return _end.Get(); }
  void SetEndPosition(const Vector3& position) { _endPosition = position; }

  // How many shapes it has drawn since creation.
  int ShapeCount() const { return _shapes; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void DrawShape();
  float NextSigned();

  Settings _settings;
  Handle<GameObject> _start;
  Handle<GameObject> _end;
  Vector3 _endPosition;
  float _sinceShape = 0;
  bool _shapeDue = false;
  int _shapes = 0;
  std::optional<uint32_t> _state;
  bool _warnedNoLine = false;
};

}  // namespace engine
