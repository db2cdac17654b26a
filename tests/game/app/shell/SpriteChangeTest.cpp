/*
 * Checks two sprite switchers, one on a UI image and one on a world renderer: a valid index shows
 * its picture, and an index outside the list is refused with a warning. For the UI image a refusal
 * must also leave the stored index and the size alone. The fixture builds the image and its
 * switcher from three pictures, which the world switcher's test uses again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/SpriteChangeController.h"
#include "game/app/shell/SpriteRendererChangeController.h"
#include "tests/game/app/shell/ShellFixture.h"

using engine::LogLevel;

namespace {

class SpriteChangeTest : public shelltest::ShellTest {
 protected:
  SpriteChangeTest() {
    image = engine::UiBuilder::Create<engine::Image>("LeagueIcon", nullptr, {}, {50, 50});
    swap = image->GetGameObject().AddComponent<SpriteChangeController>(sprites);
  }

  // The sizes differ from one another and from the 50 by 50 image, so a size check tells whether a
  // picture set it. Valid indices are 0 to 2.
  std::vector<engine::SpritePtr> sprites{engine::Sprite::Create("bronze", 64, 64),
                                         engine::Sprite::Create("silver", 80, 72),
                                         engine::Sprite::Create("gold", 96, 90)};
  engine::Image* image = nullptr;
  SpriteChangeController* swap = nullptr;
};

TEST_F(SpriteChangeTest, SetSpriteShowsTheIndexAndSizesOnlyWhenAsked) {
  swap->SetSprite(1, false);
  EXPECT_EQ(image->GetSpriteName(), "silver");
  EXPECT_EQ(image->GetRectTransform()->GetSizeDelta().x, 50);
  swap->SetSprite(2, true);
  EXPECT_EQ(image->GetSpriteName(), "gold");
  EXPECT_EQ(image->GetRectTransform()->GetSizeDelta().x, 96);
  EXPECT_EQ(image->GetRectTransform()->GetSizeDelta().y, 90);
  EXPECT_EQ(swap->GetSpriteIndex(), 2);
}

// League, tier and tank numbers come from the server and emoji from other players.
TEST_F(SpriteChangeTest, IndicesOutsideThePicturesLeaveTheImageAsItWas) {
  // Gives the image a known state, "bronze" at index 0, that each refused call must keep.
  swap->SetSprite(0, false);
  for (int index : {-1, 3, INT_MAX, INT_MIN}) {
    // Without this the warning of an earlier index would still be in the log.
    log.Clear();
    swap->SetSprite(index, true);
    EXPECT_EQ(image->GetSpriteName(), "bronze") << index;
    EXPECT_EQ(swap->GetSpriteIndex(), 0) << index;
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta().x, 50) << index;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetSprite: index " + std::to_string(index))) << index;
  }
}

TEST_F(SpriteChangeTest, TheWorldSpriteSwitcherChecksItsIndexToo) {
  auto* object = engine::GameObject::Create("Marker");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  auto* worldSwap = object->AddComponent<SpriteRendererChangeController>(sprites);
  worldSwap->SetSprite(2);
  EXPECT_EQ(renderer->GetSprite()->GetName(), "gold");
  // 3 is the first index past the end, so "gold" from the call before has to stay.
  worldSwap->SetSprite(3);
  EXPECT_EQ(renderer->GetSprite()->GetName(), "gold");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetSprite: index 3"));
}

}  // namespace
