/*
 * Turns finished touches into button presses. The listener stores the point and frame of each
 * ended touch, and a button counts as pressed when a point of the current frame lies in its
 * rectangle. Nothing is consumed, so overlapping buttons can both answer true.
 */
#include "game/devtools/DevGui.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

DevGui::DevGui(engine::World& world) : _world(world) {
  world.Service<engine::Input>().AddTouchListener([this](const engine::Touch& touch) {
    if (touch.phase != engine::TouchPhase::Ended) return;
    const int64_t frame = _world.GetTime().FrameCount();
    std::erase_if(_releases, [frame](const Release& r) { return r.frame != frame; });
    // Touch positions count y from the bottom edge: on a screen 1080 pixels high, y 1000 becomes
    // 80 from the top.
    const float fromTop = static_cast<float>(engine::Screen::Height()) - touch.position.y;
    _releases.push_back({frame, {touch.position.x, fromTop}});
  });
}

bool DevGui::Button(const engine::Rect& rect, std::string_view title) {
  _drawn.insert_or_assign(std::string(title), rect);
  const int64_t frame = _world.GetTime().FrameCount();
  return std::any_of(_releases.begin(), _releases.end(),
                     [&](const Release& r) { return r.frame == frame && rect.Contains(r.point); });
}

std::optional<engine::Vector2> DevGui::TouchPoint(std::string_view title) const {
  auto found = _drawn.find(title);
  if (found == _drawn.end()) return std::nullopt;
  const engine::Vector2 center = found->second.Center();
  return engine::Vector2{center.x, static_cast<float>(engine::Screen::Height()) - center.y};
}
