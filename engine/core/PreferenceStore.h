#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Integers by key, kept in one file. Every change rewrites the file atomically
// (temporary file, flush, rename), so an interrupted write leaves the last good file. A file that
// does not parse is set aside (CorruptFile keeps every such copy) and the store starts empty.
class PreferenceStore {
 public:
  // An empty path keeps the values in memory only.
  explicit PreferenceStore(std::filesystem::path file = {});

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& File() const { return _file; }

 private:
  void Load();
  bool Parse(const std::string& text);
  void SetAside();
  void Save() const;

  std::filesystem::path _file;
  std::map<std::string, int> _values;
};

// The process-wide store the game reads and writes.
class Preferences {
 public:
  // Opens "preferences.txt" in the user data folder; before any call, values live in memory.
  static void Open(const std::filesystem::path& dataFolder);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static PreferenceStore& Store();

  static constexpr const char* kFileName = "preferences.txt";
};

}  // namespace engine
