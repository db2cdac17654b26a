#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

// The immediate-mode button interface of the developer screens: a screen draws its buttons every
// frame, and a button answers true in the frame in which a touch was released inside it.
// Rectangles are in screen pixels from the top left, as the screens lay them out.
class DevGui : public engine::WorldService {
 public:
  // Listens to the world's touches for as long as the world lives.
  explicit DevGui(engine::World& world);

  static DevGui& Current() { return engine::World::Current().Service<DevGui>(); }

  bool Button(const engine::Rect& rect, std::string_view title);

  // The centre of the last button drawn with `title`, as a touch position (pixels from the bottom
  // left); tools and tests press buttons there.
  std::optional<engine::Vector2> TouchPoint(std::string_view title) const;

 private:
  struct Release {
    int64_t frame;
    engine::Vector2 point;  // from the top left
  };

  engine::World& _world;
  std::vector<Release> _releases;
  std::map<std::string, engine::Rect, std::less<>> _drawn;
};
