/*
 * Applies one tank's state to its overhead label. Most setters write straight to the image or text
 * they concern after checking that it exists. SetHp and PlayHitEffectImage also start countdowns
 * that LateUpdate runs down, one for the trailing damage bar and one for the hit flash. SetUp has
 * to supply the target, because LateUpdate moves a label without one out of view.
 */
#include "game/ui/battle/CharacterHudController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

CharacterHudController::CharacterHudController(const Parts& parts)
    : _nickNameText(parts.nickNameText),
      _hpBar(parts.hpBar),
      _damageBar(parts.damageBar),
      _crownCountText(parts.crownCountText),
      _reloadMark(parts.reloadMark),
      _invisibilityIcon(parts.invisibilityIcon),
      _buffIcon(parts.buffIcon),
      _hitEffectImage(parts.hitEffectImage),
      _emojiImage(parts.emojiImage) {
  for (engine::GameObject* segment : parts.bulletSegments) _bulletSegments.emplace_back(segment);
}

void CharacterHudController::SetUp(engine::Transform& target, LeagueType league, const std::string& nickname,
                                   int maxBulletCount, bool isMyTeam) {
  _target = &target.GetGameObject();
  _league = league;
  _isMyTeam = isMyTeam;
  if (_nickNameText) {
    // Rich text is turned off so that markup typed into a nickname shows as plain characters.
    _nickNameText->SetSupportRichText(false);
    _nickNameText->SetText(nickname);
  }
  SetBulletUI(maxBulletCount);
}

engine::Transform* CharacterHudController::GetTarget() const {
  engine::GameObject* target = _target.Get();
  return target != nullptr ? &target->GetTransform() : nullptr;
}

void CharacterHudController::SetMaxHp(float maxHp, bool /*flag*/) {
  _maxHp = maxHp;
}

void CharacterHudController::SetHp(float hp) {
  // An unchanged value must not restart the delay below, or a call on every frame would keep the
  // damage bar from catching up. Before the first call _hp is empty, so even 0 gets through.
  if (_hp && *_hp == hp) return;
  // 750 of 1000 fills 0.75 of the bar; a maximum of 0 gives an empty bar instead of a division by
  // zero.
  if (_hpBar) _hpBar->SetFillAmount(_maxHp > 0 ? hp / _maxHp : 0);
  _damageBarDelay = kDamageBarDelay;
  _hp = hp;
}

void CharacterHudController::SetCrownCountText(int count) {
  if (!_crownCountText) return;
  _crownCountText->SetText(std::to_string(count));
  // The size grows with the count up to 40, reached at 30 crowns: 15 crowns give 24 + 8 = 32. The
  // cast drops the fraction, so 1 crown still gives 24.
  _crownCountText->SetFontSize(static_cast<int>(std::min(24.0f + count * 16.0f / 30.0f, 40.0f)));
}

void CharacterHudController::SetOnOffInvisibilityIcon(bool isInvisibility, bool isExposure) {
  if (!_invisibilityIcon) return;
  _invisibilityIcon->SetEnabled(isInvisibility);
  _invisibilityIcon->SetAlpha(isExposure ? 1.0f : 0.5f);
}

void CharacterHudController::SetPublicSkillIcon(PublicSkillType type) {
  if (!_buffIcon) return;
  _buffIcon->SetEnabled(type != PublicSkillType::None);
}

void CharacterHudController::PlayHitEffectImage() {
  if (!_hitEffectImage) return;
  _hitEffectImage->SetAlpha(1);
  _hitFlashTime = kHitFlashFade;
}

void CharacterHudController::SetOnEmoji(int index) {
  _emojiIndex = index;
  if (_emojiImage) _emojiImage->SetEnabled(true);
}

// The last `bulletsLeft` segments are lit.
void CharacterHudController::SetBulletUI(int bulletsLeft) {
  const int count = static_cast<int>(_bulletSegments.size());
  const int lit = std::clamp(bulletsLeft, 0, count);
  for (int i = 0; i < count; ++i) {
    // With 4 segments and 3 bullets left, count - lit is 1, so segment 0 goes off and 1 to 3 stay
    // on.
    if (engine::GameObject* segment = _bulletSegments[i].Get()) segment->SetActive(i >= count - lit);
  }
}

void CharacterHudController::SetOnOffReloadUI(bool isOn) {
  if (isOn == _isReloadShown) return;
  _isReloadShown = isOn;
  if (_reloadMark) _reloadMark->SetActive(isOn);
}

void CharacterHudController::LateUpdate() {
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  if (_damageBarDelay > 0) {
    _damageBarDelay -= deltaTime;
    // The copy happens once, on the frame the delay runs out. Each hp change restarts the delay,
    // so quick hits merge into a single drop of the damage bar.
    if (_damageBarDelay <= 0 && _damageBar && _hpBar) _damageBar->SetFillAmount(_hpBar->GetFillAmount());
  }
  if (_hitFlashTime > 0 && _hitEffectImage) {
    // Stopping at 0 makes the last step write an alpha of exactly 0, after which this block is
    // skipped; with 0.05 s left the alpha is 0.5.
    _hitFlashTime = std::max(0.0f, _hitFlashTime - deltaTime);
    _hitEffectImage->SetAlpha(_hitFlashTime / kHitFlashFade);
  }
  engine::Transform* target = GetTarget();
  if (!_isOn || target == nullptr) GetTransform().SetLocalPosition(kHiddenPosition);
}
