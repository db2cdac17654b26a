/*
 * Stores integer preferences in a map and mirrors them to a text file. The constructor loads the
 * file if there is one, and each change then writes the whole map again. Text that does not parse
 * is moved aside and the store starts empty. The static Preferences functions forward to a single
 * shared store, which stays in memory until Open gives it a file.
 */
#include "engine/core/PreferenceStore.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/CorruptFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "vorrak-preferences 1";

// Accepts a number only if it uses up the whole text: "12" parses, while "12x", an empty string
// and a value too large for int do not.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A tab ends the key and a line break ends the entry in the file, so a key holding either could
// not be read back.
bool ValidKey(const std::string& key) {
  return !key.empty() && key.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
  if (!_file.empty()) Load();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  if (!ValidKey(key)) {
    Log::Error("core", "preference key refused: it is empty or holds a tab or line break");
    return;
  }
  _values[key] = value;
  Save();
}

bool PreferenceStore::HasKey(const std::string& key) const {
  return _values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  // Deleting an absent key does not touch the file.
  if (_values.erase(key) > 0) Save();
}

void PreferenceStore::DeleteAll() {
  _values.clear();
  Save();
}

void PreferenceStore::Load() {
  std::error_code error;
  // A missing file is normal on a first run; it is not created until something is saved.
  if (!std::filesystem::exists(_file, error)) return;
  std::ifstream in(_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    Log::Warning("core", "preferences could not be read: " + _file.string());
    return;
  }
  if (!Parse(text.str())) SetAside();
}

// One "key<TAB>value" line per entry under the header line.
bool PreferenceStore::Parse(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  // The stream is read in binary mode, so a file converted to CRLF line endings fails here: its
  // header line ends in a carriage return.
  if (!std::getline(lines, line) || line != kHeader) return false;
  // Filled separately, so a bad line halfway through leaves _values untouched.
  std::map<std::string, int> values;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return false;
    auto value = ParseInt(std::string_view(line).substr(tab + 1));
    if (!value) return false;
    // If a key occurs twice, the later line wins.
    values[line.substr(0, tab)] = *value;
  }
  _values = std::move(values);
  return true;
}

void PreferenceStore::SetAside() {
  // Memory is cleared first, so the store is empty whether or not the file can be moved.
  _values.clear();
  std::error_code error;
  std::filesystem::path aside = CorruptFile::SetAside(_file, error);
  if (error) {
    Log::Error("core", "preferences file is corrupt and could not be set aside (" + error.message() +
                           "); starting empty, the next save replaces it");
    return;
  }
  Log::Warning("core", "preferences file is corrupt; set aside as " + aside.string() + ", starting empty");
}

// Writes entries in key order, because the map is sorted. Failures are logged and the values in
// memory are kept.
void PreferenceStore::Save() const {
  if (_file.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(_file.parent_path(), error);
  auto temporary = _file;
  // Appends to the full name, giving "preferences.txt.tmp" in the same folder, so the rename does
  // not have to cross file systems.
  temporary += ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename; Windows can refuse
    // to rename an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << kHeader << '\n';
    for (const auto& [key, value] : _values) out << key << '\t' << value << '\n';
    out.flush();
    // Returning here leaves the previous file in place when the new one is incomplete.
    if (!out.good()) {
      Log::Error("core", "preferences could not be written: " + temporary.string());
      return;
    }
  }
  std::filesystem::rename(temporary, _file, error);
  if (error) Log::Error("core", "preferences could not be replaced: " + error.message());
}

namespace {
PreferenceStore& CurrentStore() {
  static PreferenceStore store;
  return store;
}
}  // namespace

// Replaces the shared store's contents, so values set before this call are dropped. References
// from Store() stay valid, because the object itself is assigned to.
void Preferences::Open(const std::filesystem::path& dataFolder) {
  CurrentStore() = PreferenceStore(dataFolder / kFileName);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
  return CurrentStore().GetInt(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
  CurrentStore().SetInt(key, value);
}
bool Preferences::HasKey(const std::string& key) {
  return CurrentStore().HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
  CurrentStore().DeleteKey(key);
}
void Preferences::DeleteAll() {
  CurrentStore().DeleteAll();
}
PreferenceStore& Preferences::Store() {
  return CurrentStore();
}

}  // namespace engine
