#pragma once

#include "tools/devserver/Router.h"

namespace devserver {

// The season rankboard: GetRankboard (GET /user/{user_idx}/read_rank/{page_idx}), pages of 50 rows
// ordered by league points, each with the player's league, tier, nickname, most played tank and crowns.
struct RankingHandlers {
  static constexpr int kPageSize = 50;
  static constexpr int64_t kMaxPage = 100000;

  static void Register(Router& router);
  static Reply GetRankboard(RequestContext& context);
};

}  // namespace devserver
