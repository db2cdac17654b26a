// TankController: pick-ups lying on the stage. Every client collects them on its own copy of the
// scene; only the owner's copy of the touching tank credits the gain, before the pickup goes.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/data/Constants.h"
#include "game/data/GameData.h"
#include "game/match/CrownController.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"

namespace {

constexpr const char* kLogTag = "tank";
// The only two counts RpcProcessGetCrown accepts. The value also picks the effect and which match
// counter goes up.
constexpr int kCrown = 1;
constexpr int kBigCrown = 7;

// Plays a pick-up effect and the clip of its sound source.
void PlayWithSound(engine::ParticleSystem* effect) {
  if (effect == nullptr) return;
  effect->Play();
  if (auto* sound = effect->GetComponent<engine::AudioSource>()) sound->Play();
}

// A remote call to the tank's owner; it runs at once when the owner is this client.
template <typename... A>
void SendToOwner(TankController& tank, std::string_view method, const A&... args) {
  // Without a network view nothing is sent and the gain is dropped silently. The argument types
  // have to match the parameters of the registered receiver, hence the int32_t cast at the crown
  // call.
  if (platform::room::NetworkView* view = tank.GetNetworkView()) view->Rpc(method, tank.GetOwner(), args...);
}

}  // namespace

void TankController::RegisterPickUpRpcs() {
  RegisterRpc("RpcProcessGetCrown",
              [this](const RpcCall& call, int32_t count) { RpcProcessGetCrown(call, count); });
  RegisterRpc("RpcProcessGetHealpack",
              [this](const RpcCall& call, float amount) { RpcProcessGetHealpack(call, amount); });
}

// Sorts a contact by tag, claims the pickup, then splits the work: crediting is gated by isMine,
// while effects and removal run on whichever copy made the contact.
void TankController::ProcessPickUpContact(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  const std::string& tag = object.GetTag();
  // The wall is no pickup: touching it only releases a Sticked tank, and other states stay as they
  // are.
  if (tag == "InvisibleWallTag") {
    if (_tankState == TankState::Sticked) _tankState = TankState::Normal;
    return;
  }
  if (tag != "CrownTag" && tag != "HealpackTag" && tag != "HealingOrbTag" && tag != "GoldTag") return;
  // TryConsume changes the pickup, so it comes last, after the tag filter and the null check.
  CrownController* pickup = object.GetComponentInParent<CrownController>();
  // The first contact of this client takes the pickup; any later one in the same step finds it gone.
  if (pickup == nullptr || !pickup->TryConsume()) return;
  const engine::Vector3 position = GetTransform().Position();
  const bool isMine = IsMine();
  EffectManager* effects = EffectManager::_instance;

  if (tag == "CrownTag") {
    const int count = pickup->GetCrownCount();
    if (isMine) SendToOwner(*this, "RpcProcessGetCrown", static_cast<int32_t>(count));
    if (effects != nullptr) {
      // Any count other than 1 gets the big effect here; the check against 1 and 7 is made only in
      // the receiver.
      if (count == kCrown) {
        effects->PlayGetCrownEffect(position);
      } else {
        effects->PlayGetBigCrownEffect(position);
      }
    }
    pickup->DisableCrown();
  } else if (tag == "HealpackTag") {
    // The constant is a share of full hit points: a share of 0.25 with _maxHp 400 would send 100.
    // A share above 1 would be refused by the receiver.
    if (isMine) SendToOwner(*this, "RpcProcessGetHealpack", _maxHp * Constants::_healpackHp);
    pickup->DisableCrown();
    PlayGetHealpackEffect();
  } else if (tag == "HealingOrbTag") {
    if (isMine) SendToOwner(*this, "RpcProcessGetHealpack", _maxHp * Constants::_healingOrbHp);
    pickup->DisableCrown();
    PlayGetHealingOrbEffect();
  } else {
    // Gold is counted directly in this client's game data, one per pickup, with no remote call.
    if (isMine) GameData::_currentGameGoldCount += 1;
    if (effects != nullptr) effects->PlayGetGoldEffect(position);
    pickup->DisableCrown();
  }
}

void TankController::RpcProcessGetCrown(const RpcCall& call, int count) {
  if (!AcceptOwnerCall(call)) return;
  if (count != kCrown && count != kBigCrown) {
    engine::Log::Warning(kLogTag, "RpcProcessGetCrown: bad count " + std::to_string(count));
    return;
  }
  // The tank's total grows by the crown's value, but the match counters grow by one per pickup: a
  // big crown takes 3 to 10 and adds 1 to the big crown count.
  _crownCount += count;
  if (CharacterHudController* hud = GetTankHud()) hud->SetCrownCountText(_crownCount);
  if (count == kBigCrown) {
    GameData::_currentGameBigCrownCount += 1;
  } else {
    GameData::_currentGameEarnedCrownCount += 1;
  }
}

void TankController::RpcProcessGetHealpack(const RpcCall& call, float amount) {
  if (!AcceptOwnerCall(call)) return;
  // The finite test is needed because NaN would pass both comparisons. Zero and exactly _maxHp are
  // accepted, and AddHp clamps the sum.
  if (!std::isfinite(amount) || amount < 0 || amount > _maxHp) {
    engine::Log::Warning(kLogTag, "RpcProcessGetHealpack: bad amount");
    return;
  }
  AddHp(amount);
}

void TankController::PlayGetHealingOrbEffect() {
  PlayWithSound(_healingOrbEffect.Get());
}

void TankController::PlayGetHealpackEffect() {
  engine::ParticleSystem* effect = _healpackEffect.Get();
  if (effect == nullptr) return;
  // Clears the rotation left from before, so each play starts from the same orientation. This
  // dereference is why null is checked here as well as in PlayWithSound.
  effect->GetTransform().SetRotation(engine::Quaternion::Identity());
  PlayWithSound(effect);
}
