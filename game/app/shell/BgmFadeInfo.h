#pragma once

// A music fade-in: the music entry and how long it takes.
struct BgmFadeInfo {
  int _bgmIndex = 0;
  float _duration = 0;  // seconds
};
