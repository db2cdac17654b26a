/*
 * Declares the overhead label as a component that keeps handles to its widgets and a small copy of
 * the tank's display state. Callers push changes in through the setters, and the protected
 * LateUpdate handles whatever depends on time or on the target still existing. The label never
 * reads hp or bullets from the tank itself, so it shows the last values it was given.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/types/LeagueType.h"
#include "game/types/PublicSkillType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// The label above one tank: name, league, hp bar with a trailing damage bar, crowns, the bullet
// gauge (own tank), the reload mark, the stealth and buff icons, the hit flash and the emoji.
class CharacterHudController : public engine::Component {
 public:
  // Seconds without an hp change before the damage bar follows the hp bar.
  static constexpr float kDamageBarDelay = 0.3f;
  // Length of the hit flash in seconds, and also the divisor that turns the time left into an
  // alpha from 1 to 0.
  static constexpr float kHitFlashFade = 0.1f;
  static constexpr engine::Vector3 kHiddenPosition{0, 5000, 0};

  // Any pointer may stay null: the code that uses a part checks it first, so a template can leave
  // out widgets it does not need.
  struct Parts {
    engine::Text* nickNameText = nullptr;
    engine::Image* hpBar = nullptr;
    engine::Image* damageBar = nullptr;
    engine::Text* crownCountText = nullptr;
    engine::GameObject* reloadMark = nullptr;
    engine::Image* invisibilityIcon = nullptr;
    engine::Image* buffIcon = nullptr;
    engine::Image* hitEffectImage = nullptr;
    engine::Image* emojiImage = nullptr;
    std::vector<engine::GameObject*> bulletSegments;  // empty: no gauge
  };

  explicit CharacterHudController(const Parts& parts);

  void SetUp(engine::Transform& target, LeagueType league, const std::string& nickname, int maxBulletCount,
             bool isMyTeam);
  // Call this before SetHp. It only stores the maximum, and the bar is redrawn by the next SetHp
  // that brings a different value.
  void SetMaxHp(float maxHp, bool flag);
  void SetMaxSp(float maxSp) { _maxSp = maxSp; }
  void SetHp(float hp);
  void SetCrownCountText(int count);
  // Takes effect in the next LateUpdate, which moves the label away while this is false.
  void SetOnOffCharacterHud(bool isOn) { _isOn = isOn; }
  void SetOnOffInvisibilityIcon(bool isInvisibility, bool isExposure);
  void SetPublicSkillIcon(PublicSkillType type);
  void PlayHitEffectImage();
  void SetOnEmoji(int index);
  void SetBulletUI(int bulletsLeft);
  void SetOnOffReloadUI(bool isOn);

  bool IsOn() const { return _isOn; }
  bool IsMyTeam() const { return _isMyTeam; }
  float GetMaxHp() const { return _maxHp; }
  float GetMaxSp() const { return _maxSp; }
  engine::Transform* GetTarget() const;
  int GetEmojiIndex() const { return _emojiIndex; }

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::GameObject> _target;
  engine::Handle<engine::Text> _nickNameText;
  engine::Handle<engine::Image> _hpBar;
  engine::Handle<engine::Image> _damageBar;
  engine::Handle<engine::Text> _crownCountText;
  engine::Handle<engine::GameObject> _reloadMark;
  engine::Handle<engine::Image> _invisibilityIcon;
  engine::Handle<engine::Image> _buffIcon;
  engine::Handle<engine::Image> _hitEffectImage;
  engine::Handle<engine::Image> _emojiImage;
  std::vector<engine::Handle<engine::GameObject>> _bulletSegments;
  LeagueType _league = LeagueType::Bronze;
  float _maxHp = 0;
  float _maxSp = 0;
  std::optional<float> _hp;  // unset until the first SetHp
  // Seconds left; 0 or less means that no update of the damage bar is pending.
  float _damageBarDelay = 0;
  float _hitFlashTime = 0;
  bool _isOn = true;
  bool _isMyTeam = false;
  // Lets SetOnOffReloadUI skip repeated calls. It starts false, so a first call with false leaves
  // the mark as it was built.
  bool _isReloadShown = false;
  // Stays -1 until SetOnEmoji is called.
  int _emojiIndex = -1;
};
