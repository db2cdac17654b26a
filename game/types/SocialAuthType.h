#pragma once

// How the player signs in (`VorrakManager.SocialAuthType`); stored as the preference "SocialAuthType".
enum class SocialAuthType : int {
  Guest = 0,
  GooglePlay = 1,
  GameCenter = 2,
};
