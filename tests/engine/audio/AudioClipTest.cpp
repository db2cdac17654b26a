/*
 * Checks that sound clips load by path and that the manifest parser copes with bad input.
 * AudioClip::Load has to give a usable clip for each listed path and null plus a warning for an
 * unlisted one. The parser test feeds JSON text straight to AudioClipManifest::Parse. LogCapture
 * is created ahead of the calls under test so that it is there when they log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipManifest.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(AudioClipTest, EverySoundTheGameLoadsIsInTheManifest) {
  const char* paths[] = {
      "Sounds/BGM/bgm_game",
      "Sounds/BGM/bgm_lobby",
      "Sounds/SFX/ui_button",
      "Sounds/SFX/ui_popup",
      "Sounds/SFX/ui_play",
      "Sounds/SFX/ui_result",
      "Sounds/SFX/ui_levelup",
      "Sounds/SFX/ui_crown",
      "Sounds/SFX/ui_crown_pop",
      "Sounds/SFX/ui_get_chest",
      "Sounds/SFX/ui_get_tank",
      "Sounds/SFX/ui_inapp",
      "Sounds/SFX/ui_box_open",
      "Sounds/SFX/ui_box_cri_2",
      "Sounds/SFX/ui_card_get",
      "Sounds/SFX/ui_card_get_rare",
      "Sounds/SFX/ui_card_set",
      "Sounds/SFX/ui_tier_next",
      "Sounds/SFX/ui_tier_up",
      "Sounds/SFX/ui_exp",
      "Sounds/SFX/ui_point",
      "Sounds/SFX/fx_cardup",
      "Sounds/SFX/public_skill_use-1",
  };
  for (const char* path : paths) {
    AudioClipPtr clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_EQ(clip->GetName(), path);
    EXPECT_GT(clip->GetLength(), 0) << path;
    EXPECT_EQ(AudioClip::Load(path), clip);  // one clip per path
  }
}

TEST(AudioClipTest, UnknownPathIsNullWithAWarning) {
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("Sounds/SFX/ui_missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio clip not found: Sounds/SFX/ui_missing"));
}

TEST(AudioClipManifestTest, BadEntriesAreSkippedAndBadTextGivesAnEmptyManifest) {
  LogCapture log;
  AudioClipManifest manifest =
      AudioClipManifest::Parse(R"({"Sounds/a": 1.5, "Sounds/b": -1, "Sounds/c": "long", "Sounds/d": 0})");
  // Zero counts as a valid length, so a and d stay, while -1 and "long" are dropped with one
  // message each.
  EXPECT_EQ(manifest.Size(), 2u);
  EXPECT_EQ(manifest.LengthOf("Sounds/a"), 1.5f);
  EXPECT_EQ(manifest.LengthOf("Sounds/d"), 0.0f);
  // A dropped entry reads as no value, which is distinct from the stored length of 0 above.
  EXPECT_FALSE(manifest.LengthOf("Sounds/b"));
  EXPECT_EQ(log.Count("has no valid length"), 2);

  // Text that is cut short and valid JSON of the wrong kind end in the same message, hence the
  // count of 2.
  EXPECT_EQ(AudioClipManifest::Parse("[1, 2").Size(), 0u);
  EXPECT_EQ(AudioClipManifest::Parse("[1, 2]").Size(), 0u);
  EXPECT_EQ(log.Count("sound manifest is not a JSON object"), 2);
}

}  // namespace
