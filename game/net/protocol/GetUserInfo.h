/*
 * Models the user's state as one reply, together with the GET request that fetches it. The request
 * creates the empty reply, and ProcessResponse fills it from the server's data in a single pass.
 * The plain numbers start at 0, so unlike the optional records they cannot show by themselves
 * whether a reply has been read.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/UserAchievement.h"
#include "game/data/UserAds.h"
#include "game/data/UserAttend.h"
#include "game/data/UserBooties.h"
#include "game/data/UserInfo.h"
#include "game/data/UserPackage.h"
#include "game/data/UserSeasonStats.h"
#include "game/data/UserSkills.h"
#include "game/data/UserStats.h"
#include "game/data/UserTankSkin.h"
#include "game/data/UserTankStats.h"
#include "game/data/UserTutorial.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// The whole user state.
namespace WebProtocol::ToClient {

class GetUserInfo : public Response {
 public:
  // Records are none until a reply fills them; lists exist empty.
  std::optional<UserInfo> userInfo;
  std::optional<UserStats> userStats;
  std::optional<UserSeasonStats> userSeasonStats;
  std::optional<UserBooties> userBooties;
  std::vector<UserTankStats> userTankStats;
  std::vector<UserSkills> userSkills;
  std::optional<UserAds> userAds;
  std::vector<UserTankSkin> userTankSkins;
  int64_t rank = 0;
  std::optional<UserTutorial> userTutorial;
  // Shares its element type with the all-time list; the entries are told apart only by which of
  // the two lists they sit in.
  std::vector<UserAchievement> userDailyAchievement;
  std::vector<UserAchievement> userAlltimeAchievement;
  int64_t reservationRewardRemainSecond = 0;  // seconds from now
  std::optional<UserAttend> userAttend;
  // As with the other optional records, test for a value before use: a newly created reply has
  // none.
  std::optional<UserPackage> userPackage;

  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.GetUserInfo"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class GetUserInfo : public Request {
 public:
  int64_t user_idx = 0;

  void Init() override { method = REQUEST_METHOD::GET; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  // The bare user path, with no suffix, stands for the whole state; other user messages append
  // their action to the same path.
  std::string GetURI() const override { return UserPath(user_idx); }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.GetUserInfo"; }
};

}  // namespace WebProtocol::ToServer
