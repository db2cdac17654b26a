/*
 * Picks the content folder from the environment, an empty VORRAK_CONTENT counting as unset, and
 * appends "/server".
 */
#include "tools/devserver/DevServerOptions.h"

#include <cstdlib>

namespace devserver {

std::string DevServerOptions::DefaultContentDirectory() {
  const char* content = std::getenv("VORRAK_CONTENT");
  const std::string dir = content != nullptr && *content != '\0' ? content : VORRAK_DEFAULT_CONTENT_DIR;
  return dir + "/server";
}

}  // namespace devserver
