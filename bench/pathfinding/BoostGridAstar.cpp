/*
 * Turns the walkable grid into a directed Boost graph once, in the constructor, and answers each
 * Find with an A* search over it. The graph and the search's work arrays live in State and are
 * reused by every Find, so two searches must not run at once on one object. A search that reaches
 * the goal ends by an exception from the visitor, and the path length is then counted back through
 * the predecessors.
 */
#include "bench/pathfinding/BoostGridAstar.h"

#include <array>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cstdlib>
#include <vector>

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

constexpr int kRow = PathGridGeometry::kNodeRow;
// Even slots are straight steps and odd slots diagonals; the slot % 2 tests below rely on this
// order.
constexpr std::array<int, 8> kDx = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr std::array<int, 8> kDy = {0, 1, 1, 1, 0, -1, -1, -1};

struct FoundGoal {};

class Manhattan : public boost::astar_heuristic<Graph, int> {
 public:
  explicit Manhattan(Vertex goal) : _goal(goal) {}
  // Reads v as x * kRow + y, so it must agree with PathGridGeometry::Index. A diagonal neighbour
  // is estimated at 20 though the step costs 14, so the path found need not be the cheapest.
  int operator()(Vertex v) const {
    const int vx = static_cast<int>(v) / kRow, vy = static_cast<int>(v) % kRow;
    const int gx = static_cast<int>(_goal) / kRow, gy = static_cast<int>(_goal) % kRow;
    return 10 * (std::abs(vx - gx) + std::abs(vy - gy));
  }

 private:
  Vertex _goal;
};

class StopAtGoal : public boost::default_astar_visitor {
 public:
  explicit StopAtGoal(Vertex goal) : _goal(goal) {}
  // Runs when v is taken off the queue, by which time its predecessor chain leads back to the
  // start.
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == _goal) throw FoundGoal();
  }

 private:
  Vertex _goal;
};

}  // namespace

struct BoostGridAstar::State {
  Graph graph{PathGridGeometry::kNodeCount};
  std::vector<Vertex> predecessor = std::vector<Vertex>(PathGridGeometry::kNodeCount);
  std::vector<int> distance = std::vector<int>(PathGridGeometry::kNodeCount);
  std::vector<int> cost = std::vector<int>(PathGridGeometry::kNodeCount);
  std::vector<boost::default_color_type> color =
      std::vector<boost::default_color_type>(PathGridGeometry::kNodeCount);
};

BoostGridAstar::BoostGridAstar(const PathGridText::Walkable& walkable) : _state(std::make_unique<State>()) {
  auto clear = [&](int x, int y) {
    return x >= 0 && x < kRow && y >= 0 && y < kRow && walkable[PathGridGeometry::Index(x, y)];
  };
  for (int x = 0; x < kRow; ++x) {
    for (int y = 0; y < kRow; ++y) {
      if (!clear(x, y)) continue;
      for (int slot = 0; slot < 8; ++slot) {
        const int nx = x + kDx[slot], ny = y + kDy[slot];
        if (!clear(nx, ny)) continue;
        // A diagonal needs both straight neighbours clear: (2,2) to (3,3) requires (3,2) and
        // (2,3).
        if (slot % 2 == 1 && (!clear(x + kDx[slot], y) || !clear(x, y + kDy[slot]))) continue;
        boost::add_edge(PathGridGeometry::Index(x, y), PathGridGeometry::Index(nx, ny), slot % 2 ? 14 : 10,
                        _state->graph);
      }
    }
  }
}

BoostGridAstar::~BoostGridAstar() = default;

int BoostGridAstar::Find(int startX, int startY, int goalX, int goalY) {
  const Vertex start = PathGridGeometry::Index(startX, startY);
  const Vertex goal = PathGridGeometry::Index(goalX, goalY);
  State& s = *_state;
  try {
    boost::astar_search(s.graph, start, Manhattan(goal),
                        boost::predecessor_map(s.predecessor.data())
                            .distance_map(s.distance.data())
                            .rank_map(s.cost.data())
                            .color_map(s.color.data())
                            .visitor(StopAtGoal(goal)));
  } catch (const FoundGoal&) {
    int length = 0;
    // The start is not counted, so an adjacent goal gives 1 and a goal equal to the start gives 0.
    for (Vertex v = goal; v != start; v = s.predecessor[v]) ++length;
    return length;
  }
  return 0;
}
