#pragma once

#include <string>

// The current table's text of a key, or "" when the key or the localisation manager is missing
// (the look-up logs the key).
std::string LocalizedText(const std::string& key);
