/*
 * Covers what a graphic shows and how large it is: fades, combined alpha, fill amount and native
 * size for images, then line height, wrapping and font lookup for text. Fades are started with
 * CrossFadeAlpha and advanced by stepping the world, where 30 steps make half a second. The size
 * checks need no stepping, because the getters are read straight after the setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class GraphicTest : public uitest::UiFixture {
 protected:
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Image* image = UiBuilder::Create<Image>("NotyetBgImage", &canvas->GetGameObject());
};

TEST_F(GraphicTest, NewFadeReplacesTheRunningOneFromWhereItGot) {
  // A duration of 0 sets the alpha without a step, which gives the next fade a known start.
  image->CrossFadeAlpha(1, 0, true);  // full opacity at once
  EXPECT_FLOAT_EQ(image->GetAlpha(), 1);
  image->CrossFadeAlpha(0, 1, true);
  sim.Step(30);
  EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-3);
  EXPECT_TRUE(image->IsFading());

  image->CrossFadeAlpha(1, 1, true);  // a new alert restarts the fade from 0.5
  sim.Step(30);
  // The new fade runs from 0.5 to 1 over a full second, so half a second later it is at 0.5 + 0.5
  // * 0.5 = 0.75. A restart from 0 would give 0.5.
  EXPECT_NEAR(image->GetAlpha(), 0.75f, 1e-3);
  // 30 steps remain of the second; one more keeps rounding in the summed step times from leaving
  // the fade unfinished.
  sim.Step(31);
  EXPECT_FLOAT_EQ(image->GetAlpha(), 1);
  EXPECT_FALSE(image->IsFading());
}

TEST_F(GraphicTest, FadeClockFollowsTheTimeScaleUnlessIgnored) {
  auto* other = UiBuilder::Create<Image>("HitEffectImage", &canvas->GetGameObject());
  // With a scale of 0 scaled time stands still. The third argument of CrossFadeAlpha picks the
  // clock: true ignores the scale and fades on, false follows it and stays at 1.
  Time::SetTimeScale(0);
  image->CrossFadeAlpha(0, 1, true);
  other->CrossFadeAlpha(0, 1, false);
  sim.Step(30);
  EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(other->GetAlpha(), 1);
}

TEST_F(GraphicTest, InactiveGraphicTakesTheFadeAtOnceAndDisablingFreezesAFade) {
  image->GetGameObject().SetActive(false);
  // No step follows before the check: an inactive graphic takes the target alpha at once in spite
  // of the one-second duration.
  image->CrossFadeAlpha(0, 1, false);
  EXPECT_FLOAT_EQ(image->GetAlpha(), 0);

  image->GetGameObject().SetActive(true);
  image->CrossFadeAlpha(1, 1, false);
  // 15 steps are a quarter of a second, so the fade from 0 to 1 has reached 0.25 when the image is
  // disabled. The 30 steps after that must not move it.
  sim.Step(15);
  image->SetEnabled(false);
  float frozen = image->GetAlpha();
  sim.Step(30);
  EXPECT_FLOAT_EQ(image->GetAlpha(), frozen);
  EXPECT_NEAR(frozen, 0.25f, 1e-3);
}

TEST_F(GraphicTest, VisibleAlphaCombinesColourFadeAndGroups) {
  auto* group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  image->SetColor(Color::White().WithAlpha(0.6f));
  image->SetAlpha(0.5f);
  // The three factors multiply: 0.6 from the colour, 0.5 from the image's alpha and 0.5 from the
  // group give 0.15.
  EXPECT_NEAR(image->GetVisibleAlpha(), 0.15f, 1e-6);
}

TEST_F(GraphicTest, FillAmountIsClampedToTheUnitRange) {
  struct Case {
    float in, out;
  };
  // NaN needs its own case because comparisons with it are false, so a clamp written as two
  // comparisons could let it through. Here it has to become 0.
  const Case cases[] = {{0.625f, 0.625f},
                        {-0.5f, 0},
                        {1.5f, 1},
                        {std::nanf(""), 0},
                        {std::numeric_limits<float>::infinity(), 1},
                        {-std::numeric_limits<float>::infinity(), 0}};
  image->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), c.out) << c.in;
  }
}

TEST_F(GraphicTest, NativeSizeTakesTheSpritesSizeAndKeepsItWithoutASprite) {
  RectTransform* rect = image->GetRectTransform();
  // There is no sprite yet, so the call leaves the 100 x 100 size the image was created with.
  image->SetNativeSize();
  EXPECT_EQ(rect->GetSizeDelta(), Vector2(100, 100));
  image->SetSprite(Sprite::Create("League_3", 64, 72));
  EXPECT_EQ(rect->GetSizeDelta(), Vector2(100, 100));  // a sprite swap alone keeps the size
  image->SetNativeSize();
  EXPECT_EQ(rect->GetSizeDelta(), Vector2(64, 72));
  EXPECT_EQ(image->GetSpriteName(), "League_3");
}

// The label's width of 400 is what the wrapping test measures against.
class TextTest : public uitest::UiFixture {
 protected:
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Text* label = UiBuilder::Create<Text>("PathNoteText", &canvas->GetGameObject(), {}, {400, 100});
};

TEST_F(TextTest, PreferredHeightGrowsWithLinesAndFontSize) {
  FontPtr font = Font::Load("Fonts/BMDOHYEON_ttf");
  // Stops the test here on a missing font, since the next line dereferences the pointer.
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(font->GetMetrics().lineHeight, 1.2f);
  label->SetFont(font);
  label->SetFontSize(20);
  label->SetText("");
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 0);
  label->SetText("one line");
  // The line height is counted in font sizes: 1.2 * 20 = 24 per line, so three lines make 72.
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 24);
  label->SetText("one\ntwo\nthree");
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 72);
  label->SetLineSpacing(1.5f);
  // Spacing scales each line, the last one included: 3 * 24 * 1.5 = 108. Scaling just the two gaps
  // would give 96.
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 108);
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidth) {
  label->SetFont(Font::Load("Fonts/BMDOHYEON_ttf"));
  label->SetFontSize(20);
  // 40 Hangul syllables of one em each in words of four: 800 units in a 400-wide box.
  std::string words;
  for (int i = 0; i < 10; ++i) words += std::string(i ? " " : "") + "가나다라";
  label->SetText(words);
  // Four words and three spaces take 4 * 80 + 3 * 6 = 338 units; a fifth word would need 424 and
  // overflow 400. Ten words therefore break as 4, 4 and 2.
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 3 * 24);  // 80-unit words with 6-unit spaces, 4 per line
  label->SetHorizontalOverflow(Text::WrapMode::Overflow);
  EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 24);
  // Without wrapping the words share one line, so the width is 800 for the syllables plus 54 for
  // the nine spaces, 854 in all.
  EXPECT_NEAR(label->GetPreferredWidth(), 40 * 20 + 9 * 6, 1e-3);
}

TEST_F(TextTest, FontsLoadByPathAndUnknownOnesAreNull) {
  LogCapture log;
  for (const char* path : {"Fonts/Roboto-Thin_0", "Fonts/Roboto-Regular_0", "Fonts/NotoSansThai-Regular",
                           "Fonts/NotoSansThai-Bold", "Fonts/BMDOHYEON_ttf"}) {
    FontPtr font = Font::Load(path);
    ASSERT_NE(font, nullptr) << path;
    EXPECT_EQ(font->GetName(), path);
  }
  // The built-in font's name drops the extension, while fonts loaded by path keep the whole path
  // as their name.
  EXPECT_EQ(Font::GetBuiltin("Arial.ttf")->GetName(), "Arial");
  EXPECT_EQ(Font::Load("Fonts/Comic"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "font not found: Fonts/Comic"));
}

}  // namespace
