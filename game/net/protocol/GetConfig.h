/*
 * Holds the configuration tables in the reply type and the GET request that asks for them. The
 * request's GetResponseInstance creates an empty reply, and ProcessResponse then fills it from the
 * server's data. Until that has run, lists are empty and single records are none, so readers of
 * the optionals must check them first.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/ConfigAchievement.h"
#include "game/data/ConfigLeagueTier.h"
#include "game/data/ConfigSeason.h"
#include "game/data/ConfigShop.h"
#include "game/data/ConfigSkillLevel.h"
#include "game/data/ConfigSkillTier.h"
#include "game/data/ConfigSkills.h"
#include "game/data/ConfigTank.h"
#include "game/data/ConfigTankLevel.h"
#include "game/data/ConfigTankRotation.h"
#include "game/data/ConfigTankSkin.h"
#include "game/data/EventRubySale.h"
#include "game/data/EventTankSale.h"
#include "game/data/ServiceMaintenance.h"
#include "game/data/ServicePatchNote.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// The server's configuration tables.
namespace WebProtocol::ToClient {

class GetConfig : public Response {
 public:
  std::vector<ConfigLeagueTier> configLeaguesTier;
  std::optional<ConfigSeason> configSeason;
  std::vector<ConfigTank> configTanks;
  std::vector<ConfigTankLevel> configTankLevels;
  std::vector<ConfigTankSkin> configTankSkins;
  std::vector<ConfigSkillLevel> configSkillLevels;
  std::vector<ConfigSkills> configSkills;
  std::vector<ConfigShop> configShops;
  // Same element type as the all-time list below; an entry's kind follows from the list that holds
  // it, so keep them apart when copying.
  std::vector<ConfigAchievement> configAchievementsDaily;
  std::vector<ConfigAchievement> configAchievementsAlltime;
  std::optional<ConfigTankRotation> configTankRotation;
  std::vector<EventTankSale> eventTankSales;
  std::vector<EventRubySale> eventRubySales;
  std::vector<ServiceMaintenance> maintenances;
  std::vector<ServicePatchNote> patchNotes;
  std::vector<ConfigSkillTier> configSkillTiers;  // no key fills it

  // A new table needs both a field above and a read with its key in this method; a field alone
  // stays empty.
  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.GetConfig"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class GetConfig : public Request {
 public:
  int64_t user_idx = 0;

  void Init() override { method = REQUEST_METHOD::GET; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  // Builds its own path instead of using UserPath: user_idx 42 gives "/config/42".
  std::string GetURI() const override { return "/config/" + std::to_string(user_idx); }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.GetConfig"; }
};

}  // namespace WebProtocol::ToServer
