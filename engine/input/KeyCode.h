#pragma once

namespace engine {

// Keys the game and its tools read. Escape is the phone's back key.
enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  W,
  A,
  S,
  D,
  Q,
  E,
  R,
  F,
  G,
  H,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  LeftShift,
  LeftControl,
};

}  // namespace engine
