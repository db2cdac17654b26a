/*
 * Serves one page of the current season's rankboard. The store supplies the rows in order; the
 * config tables turn each player's points into league and tier, and FavouriteTank picks the tank
 * to show.
 */
#include "tools/devserver/RankingHandlers.h"

namespace devserver {
namespace {

using platform::json::Json;

// The most played tank (one-based), Destroyer before the first match.
int FavouriteTank(const UserState& user) {
  int best = 1;
  int bestCount = 0;
  for (const auto& [tank, count] : user.use_tank_idxes) {
    // On equal counts the tank met first stays.
    if (count > bestCount) {
      best = tank;
      bestCount = count;
    }
  }
  return best;
}

}  // namespace

void RankingHandlers::Register(Router& router) {
  router.Add(HttpMethod::Get, "/user/{user_idx}/read_rank/{page_idx}", Router::Body::None,
             Router::Access::SignedIn, GetRankboard);
}

Reply RankingHandlers::GetRankboard(RequestContext& context) {
  const int64_t page = context.Param("page_idx");
  // Pages count from 0; the upper bound keeps the offset at 5,000,000 or less.
  if (page < 0 || page > kMaxPage) return Reply::Error(ResultCode::BadRequest);
  ServerContext& server = context.server;
  const int season = server.tables.season.IndexAt(context.now);
  const int64_t offset = page * kPageSize;
  Json ranks = Json::array();
  int64_t rank = offset;
  for (const RankedUser& ranked : context.store.RankPage(season, offset, kPageSize)) {
    // The caller's own row uses the state loaded for this request, which is saved only after the
    // operation and so may be ahead of the stored one. Its place still follows the store's order.
    const UserState& user = ranked.user_idx == context.userIdx ? *context.user : ranked.state;
    const auto [league, tier] = server.tables.LeagueOf(user.point);
    // Ranks are positions, so equal points still get different ranks; page 2 has offset 100 and
    // starts at rank 101.
    ranks.push_back(Json{{"rank", ++rank},
                         {"league_idx", league},
                         {"league_tier", tier},
                         {"nickname", user.nickname},
                         {"point", user.point},
                         {"tank_idx", FavouriteTank(user)},
                         {"crown", user.crown}});
  }
  return Reply::Ok(Json{{"ranks", ranks}});
}

}  // namespace devserver
