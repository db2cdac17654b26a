// ServerManager's builders of the match, reward and economy operations.
#include <memory>
#include <utility>

#include "game/net/ServerManager.h"
#include "game/net/protocol/BonusMessages.h"
#include "game/net/protocol/BootyMessages.h"
#include "game/net/protocol/PlayMessages.h"
#include "game/net/protocol/PurchaseMessages.h"
#include "game/net/protocol/RewardMessages.h"

namespace ToServer = WebProtocol::ToServer;

// Like the other builders, fills a message on the heap, gives its ownership to Send and returns
// without waiting for the reply. Two calls in a row use two transports, so their replies may come
// in either order.
void ServerManager::BeginPlay(int64_t user_idx, int32_t tank_idx, int32_t skin_idx,
                              ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::BeginPlay>();
  request->user_idx = user_idx;
  request->tank_idx = tank_idx;
  request->skin_idx = skin_idx;
  // After this line the request belongs to the transport and the local pointer is null.
  Send(std::move(request), std::move(callback));
}

// Reports the result of one match in a single message. The ten values from destroy_streak to
// receive_damage are all int32_t, so swapped arguments still compile; callers have to keep exactly
// this order.
void ServerManager::EndPlay(int64_t user_idx, int32_t use_tank_idx,
                            std::vector<TankIdxCount> destroy_tank_idxes, int32_t destroy_streak,
                            int32_t destroy_woodbox, int32_t destroy_wood, int32_t destroy_lamp,
                            int32_t big_crown, int32_t crown, int32_t gold, int32_t duration,
                            int32_t attack_damage, int32_t receive_damage,
                            std::optional<SkillIdxCount> use_skill_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::EndPlay>();
  request->user_idx = user_idx;
  request->use_tank_idx = use_tank_idx;
  // Moved to avoid copying the list; an empty list is passed on as it is.
  request->destroy_tank_idxes = std::move(destroy_tank_idxes);
  request->destroy_streak = destroy_streak;
  request->destroy_woodbox = destroy_woodbox;
  request->destroy_wood = destroy_wood;
  request->destroy_lamp = destroy_lamp;
  request->big_crown = big_crown;
  request->crown = crown;
  request->gold = gold;
  request->duration = duration;
  request->attack_damage = attack_damage;
  request->receive_damage = receive_damage;
  // When no skill is given, the field stays an empty optional instead of getting a default index
  // and count.
  request->use_skill_idx = std::move(use_skill_idx);
  Send(std::move(request), std::move(callback));
}

// The index is not checked here, so a refusal shows only in the response that the callback
// receives.
void ServerManager::GetBooty(int64_t user_idx, int32_t booty_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::GetBooty>();
  request->user_idx = user_idx;
  request->booty_idx = booty_idx;
  Send(std::move(request), std::move(callback));
}

// Takes only the user; unlike GetBooty it has no booty index to pass.
void ServerManager::BootyAds(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::BootyAds>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}

// The enum value is stored as given, which leaves its conversion for sending to the message class.
void ServerManager::DoubleBonus(int64_t user_idx, DoubleBonusType doubleBonusType,
                                ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::DoubleBonus>();
  request->user_idx = user_idx;
  request->doubleBonusType = doubleBonusType;
  Send(std::move(request), std::move(callback));
}

// REFILL_TYPE is an alias of the message's own enum, so the value needs no conversion.
void ServerManager::RefillTankTicket(int64_t user_idx, int32_t tank_idx, REFILL_TYPE type,
                                     ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::TankTicketRefill>();
  request->user_idx = user_idx;
  request->tank_idx = tank_idx;
  request->type = type;
  Send(std::move(request), std::move(callback));
}

// Passes the skill but no target level, so calling twice sends two upgrade requests rather than
// repeating one safely.
void ServerManager::UpgradeSkill(int64_t user_idx, int32_t skill_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::UpgradeSkill>();
  request->user_idx = user_idx;
  request->skill_idx = skill_idx;
  Send(std::move(request), std::move(callback));
}

// The currency is the caller's choice, and no price is passed. For example, user 7 buying tank 3
// with MONEY::GOLD fills in 7, 3 and GOLD, whose value is 1.
void ServerManager::TankBuy(int64_t user_idx, int32_t tank_idx, MONEY money, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::TankBuy>();
  request->user_idx = user_idx;
  request->tank_idx = tank_idx;
  request->money = money;
  Send(std::move(request), std::move(callback));
}

// Unlike TankBuy, takes neither a currency nor a tank index.
void ServerManager::BuySkin(int64_t user_idx, int32_t skin_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::BuySkin>();
  request->user_idx = user_idx;
  request->skin_idx = skin_idx;
  Send(std::move(request), std::move(callback));
}

// The receipt is passed on unread, even when it is empty. LogRedaction masks a JSON member named
// "receipt" at any depth when the whole body is logged.
void ServerManager::ShopBuy(int64_t user_idx, int32_t shop_idx, std::string receipt,
                            ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::ShopBuy>();
  request->user_idx = user_idx;
  request->shop_idx = shop_idx;
  request->receipt = std::move(receipt);
  Send(std::move(request), std::move(callback));
}

// Nothing here remembers which rewards were already requested, so a second call for the same
// achievement sends a second request.
void ServerManager::ReceiveAchievementReward(int64_t user_idx, int32_t achievement_idx,
                                             ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::ReceiveAchievementReward>();
  request->user_idx = user_idx;
  request->achievement_idx = achievement_idx;
  Send(std::move(request), std::move(callback));
}

// The message class is Reservation, which does not share this method's name.
void ServerManager::ReceiveReservationReward(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::Reservation>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}
