// The shell and the title road include one another only one way: a file pair (header and source)
// never reaches itself again through the pairs it includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each file pair under game/app ("game/app/title/VorrakManager") and the pairs of game/app it includes.
std::map<std::string, std::set<std::string>> IncludeGraph(const fs::path& root) {
  const std::regex include(R"(^#include "(game/app/[^"]+)\.h")");
  std::map<std::string, std::set<std::string>> graph;
  for (const auto& entry : fs::recursive_directory_iterator(root / "game/app")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string unit = fs::relative(entry.path(), root).replace_extension().string();
    std::ifstream file(entry.path());
    std::smatch match;
    for (std::string line; std::getline(file, line);) {
      if (std::regex_search(line, match, include) && match[1] != unit) graph[unit].insert(match[1]);
    }
    graph[unit];
  }
  return graph;
}

// A circle through `unit`, as "a -> b -> a", or the empty text.
std::string CircleFrom(const std::map<std::string, std::set<std::string>>& graph, const std::string& unit,
                       std::vector<std::string>& path, std::set<std::string>& done) {
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != unit) continue;
    std::string circle;
    for (size_t j = i; j < path.size(); ++j) circle += path[j] + " -> ";
    return circle + unit;
  }
  if (done.count(unit) > 0) return {};
  path.push_back(unit);
  if (const auto found = graph.find(unit); found != graph.end()) {
    for (const std::string& next : found->second) {
      std::string circle = CircleFrom(graph, next, path, done);
      if (!circle.empty()) return circle;
    }
  }
  path.pop_back();
  done.insert(unit);
  return {};
}

TEST(IncludeCircleTest, NoFilePairOfTheShellOrTheTitleRoadIncludesItselfAgain) {
  const fs::path root = fs::path(VORRAK_CONTENT_DIR).parent_path();
  const auto graph = IncludeGraph(root);
  ASSERT_TRUE(graph.count("game/app/title/VorrakManager"));
  std::set<std::string> done;
  for (const auto& [unit, includes] : graph) {
    std::vector<std::string> path;
    ASSERT_EQ(CircleFrom(graph, unit, path, done), "");
  }
}

}  // namespace
