/*
 * Reads a content file in chunks, up to a size limit, and parses it, logging the path on each
 * failure.
 */
#include "tools/devserver/ContentFile.h"

#include <fstream>
#include <iterator>

#include "platform/json/JsonText.h"
#include "tools/devserver/ServerLog.h"

namespace devserver {

std::optional<platform::json::Json> ContentFile::ReadObject(const std::string& directory,
                                                            const std::string& name) {
  const std::string path = directory + "/" + name;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ServerLog::Error("cannot read " + path);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  // The last, partial chunk makes read fail but leaves gcount above 0; without the second test the
  // end of the file would be lost.
  while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(file.gcount()));
    // Testing after each chunk stops an oversized file early.
    if (text.size() > kMaxBytes) {
      ServerLog::Error(path + " is too big");
      return std::nullopt;
    }
  }
  auto json = platform::json::JsonText::Parse(text);
  if (!json || !json->is_object()) {
    ServerLog::Error(path + " is not a JSON object");
    return std::nullopt;
  }
  return json;
}

}  // namespace devserver
