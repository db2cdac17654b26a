/*
 * Holds the texts of the current language and writes them, with a matching font, into labels.
 * Awake only restores the stored language; LoadScript must run before any lookup can succeed. It
 * picks the fonts, turns the language into a table code and fills one dictionary from two XML
 * tables. Lookups read that dictionary and leave a label untouched when the key is missing. One
 * manager survives scene changes, and a later duplicate destroys itself.
 */
#include "game/app/shell/LocalizationManager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLanguagePreference = "LocalizationIndex";
// Unknown serves as the upper bound for a stored value, so it must remain the last enumerator.
constexpr int kLastLanguage = static_cast<int>(SystemLanguage::Unknown);

// Text of every text and CDATA node below the element, in document order.
std::string InnerText(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      text += node.value();
    } else if (node.type() == pugi::node_element) {
      // Nested elements add their text in place: "Hit ", a child element holding "5" and then "
      // times" give "Hit 5 times".
      text += InnerText(node);
    }
  }
  return text;
}

// Drops a namespace prefix: "x:Title" becomes "Title", and a name without a colon stays whole.
std::string LocalName(const char* name) {
  std::string_view full(name);
  size_t colon = full.find(':');
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 1));
}

std::string ReplaceAll(std::string text, const std::string& oldValue, const std::string& newValue) {
  // An empty search text matches at every position and the loop would never end.
  // SetLabelLocalization relies on this return, as it passes two empty strings.
  if (oldValue.empty()) return text;
  // The search goes on behind the inserted text, so a new value that contains the old one is not
  // replaced again: "N" to "NN" turns "N/N" into "NN/NN".
  for (size_t at = text.find(oldValue); at != std::string::npos;
       at = text.find(oldValue, at + newValue.size())) {
    text.replace(at, oldValue.size(), newValue);
  }
  return text;
}

}  // namespace

// The two lists run in parallel: the code at a position belongs to the language at the same
// position.
LocalizationManager::LocalizationManager(std::vector<SystemLanguage> language,
                                         std::vector<std::string> localCode)
    : _language(std::move(language)), _localCode(std::move(localCode)) {}

void LocalizationManager::Awake() {
  if (_instance && _instance != this) {
    // The title scene was loaded again: the run's manager stays.
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&GetGameObject());
  // The default -1 stands for no stored choice. It and any number beyond the last enumerator
  // become Unknown, so the cast never sees a value outside the range.
  int stored = engine::Preferences::GetInt(kLanguagePreference, -1);
  _currLanguage =
      stored < 0 || stored > kLastLanguage ? SystemLanguage::Unknown : static_cast<SystemLanguage>(stored);
}

// A duplicate removed in Awake also ends here, and the comparison keeps it from clearing the
// surviving manager.
void LocalizationManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// The old texts go first, since both tables are added to the same dictionary and leftover keys
// would count as repeats. The choice is stored before loading, so it is kept even when a table
// fails.
void LocalizationManager::LoadScript(SystemLanguage language) {
  _scriptDictionary.clear();
  engine::Preferences::SetInt(kLanguagePreference, static_cast<int>(language));
  _currLanguage = language;
  LoadLocalFont(language);
  std::string code = LanguageToLocalCode(language);
  // The second table is tried only after the first has loaded completely, and its keys must differ
  // from those of the first.
  if (!LoadTable("Language/Tank_" + code)) return;
  LoadTable("Language/Tank_Achv_" + code);
}

// Sets both weights in every branch, so no font of the previous language remains. Where only one
// font is used, as for Korean and the default, both weights share it.
void LocalizationManager::LoadLocalFont(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
    case SystemLanguage::French:
    case SystemLanguage::German:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Russian:
    case SystemLanguage::Spanish:
    case SystemLanguage::Turkish:
      _currLightFont = engine::Font::Load("Fonts/Roboto-Thin_0");
      _currRegularFont = engine::Font::Load("Fonts/Roboto-Regular_0");
      break;
    case SystemLanguage::Thai:
      _currLightFont = engine::Font::Load("Fonts/NotoSansThai-Regular");
      _currRegularFont = engine::Font::Load("Fonts/NotoSansThai-Bold");
      break;
    case SystemLanguage::Korean:
      _currLightFont = engine::Font::Load("Fonts/BMDOHYEON_ttf");
      _currRegularFont = _currLightFont;
      break;
    default:
      _currLightFont = engine::Font::GetBuiltin("Arial.ttf");
      _currRegularFont = _currLightFont;
      break;
  }
}

bool LocalizationManager::LoadTable(const std::string& resourcePath) {
  std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("Text table not found: " + resourcePath);
    return false;
  }
  pugi::xml_document document;
  // parse_default resolves entities and drops text made of whitespace alone; encoding_auto detects
  // the encoding from the data.
  pugi::xml_parse_result result =
      document.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_auto);
  if (result.status != pugi::status_ok) {
    engine::Log::Error("Text table " + resourcePath + " is not valid XML: " + result.description());
    return false;
  }
  pugi::xml_node table = document.first_element_by_path("text/TANK");
  if (!table) {
    engine::Log::Error("Text table " + resourcePath + " has no text/TANK node");
    return false;
  }
  for (pugi::xml_node entry = table.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    std::string key = LocalName(entry.name());
    // emplace keeps the first text for a repeated key. Loading stops there, and the entries read
    // so far stay in the dictionary.
    if (!_scriptDictionary.emplace(key, InnerText(entry)).second) {
      engine::Log::Error("Text table " + resourcePath + " repeats the key " + key);
      return false;
    }
  }
  return true;
}

std::optional<std::string> LocalizationManager::GetLocalizedString(const std::string& strId) const {
  auto found = _scriptDictionary.find(strId);
  if (found == _scriptDictionary.end()) {
    engine::Log::Info("ID does not exist. : " + strId);
    return std::nullopt;
  }
  return found->second;
}

void LocalizationManager::SetLabelLocalization(const std::string& strId, engine::Text* uiText,
                                               bool isRegular) const {
  SetLabelLocalizationWithReplace(strId, uiText, {}, {}, isRegular);
}

// Text and font are set together, because a new language may need a font with other glyphs. An
// unknown ID changes neither.
void LocalizationManager::SetLabelLocalizationWithReplace(const std::string& strId, engine::Text* uiText,
                                                          const std::string& oldValue,
                                                          const std::string& newValue, bool isRegular) const {
  if (!uiText) {
    engine::Log::Warning("No text label to localise with " + strId);
    return;
  }
  auto found = _scriptDictionary.find(strId);
  if (found == _scriptDictionary.end()) {
    engine::Log::Info("ID does not exist : " + strId + " " + uiText->GetGameObject().GetName());
    return;
  }
  uiText->SetText(ReplaceAll(found->second, oldValue, newValue));
  uiText->SetFont(LabelFont(isRegular));
}

// Tries the language itself, then English, then position 0. With Korean and English listed in that
// order, French gives 1.
int LocalizationManager::LanguageToLocalIndex(SystemLanguage language) const {
  auto position = std::find(_language.begin(), _language.end(), language);
  if (position == _language.end())
    position = std::find(_language.begin(), _language.end(), SystemLanguage::English);
  if (position == _language.end()) {
    engine::Log::Warning("Neither the language " + std::to_string(static_cast<int>(language)) +
                         " nor English has text tables; using the first language listed");
    return 0;
  }
  return static_cast<int>(position - _language.begin());
}

std::string LocalizationManager::LanguageToLocalCode(SystemLanguage language) const {
  size_t index = static_cast<size_t>(LanguageToLocalIndex(language));
  // Position 0 can come from the last fallback even when the lists are empty, so the code list
  // needs its own range check.
  if (index >= _localCode.size()) {
    engine::Log::Error("No text-table code for language position " + std::to_string(index));
    return {};
  }
  return _localCode[index];
}

// The opposite direction of LanguageToLocalIndex, but with no fallback to English: a position
// outside the list gives Unknown.
SystemLanguage LocalizationManager::IndexToSystemLanguage(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _language.size()) {
    engine::Log::Warning("No language at position " + std::to_string(index));
    return SystemLanguage::Unknown;
  }
  return _language[static_cast<size_t>(index)];
}
