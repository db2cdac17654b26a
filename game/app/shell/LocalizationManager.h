#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Font.h"
#include "game/app/shell/SystemLanguage.h"

namespace engine {
class Text;
}

// The table of texts of the current language, by key, and the language's two fonts. Placed in the
// title scene; the first copy keeps itself for the whole run, later copies remove themselves.
class LocalizationManager : public engine::Component {
 public:
  static inline engine::WorldLocal<LocalizationManager*> _instance = nullptr;

  // `language` lists the languages that have text tables and `localCode` their resource codes, at
  // the same positions (as placed in the scene); English should be among them.
  LocalizationManager(std::vector<SystemLanguage> language, std::vector<std::string> localCode);

  // Replaces the table with the language's two text resources. A language without tables loads
  // English's, keeping the requested language's number and fonts.
  void LoadScript(SystemLanguage language);
  void LoadLocalFont(SystemLanguage language);

  // Empty, with one log line, for a key that is not in the table.
  std::optional<std::string> GetLocalizedString(const std::string& strId) const;
  // Puts the key's text and the light or regular font on the label; a missing key logs and leaves it.
  void SetLabelLocalization(const std::string& strId, engine::Text* uiText, bool isRegular) const;
  // As SetLabelLocalization, with every `oldValue` in the text replaced by `newValue`.
  void SetLabelLocalizationWithReplace(const std::string& strId, engine::Text* uiText,
                                       const std::string& oldValue, const std::string& newValue,
                                       bool isRegular) const;

  // Position in the language list; an absent language is looked up as English.
  int LanguageToLocalIndex(SystemLanguage language) const;
  std::string LanguageToLocalCode(SystemLanguage language) const;
  SystemLanguage IndexToSystemLanguage(int index) const;

  SystemLanguage GetCurrentSystemLanguage() const { return _currLanguage; }
  const engine::FontPtr& GetCurrentFont() const { return _currLightFont; }
  const engine::FontPtr& GetCurrentRegularFont() const { return _currRegularFont; }
  int GetLocalizedTextCount() const { return static_cast<int>(_scriptDictionary.size()); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Adds the entries of "text/TANK"; false, with an error line, when the load must stop.
  bool LoadTable(const std::string& resourcePath);
  const engine::FontPtr& LabelFont(bool isRegular) const {
    return isRegular ? _currRegularFont : _currLightFont;
  }

  std::vector<SystemLanguage> _language;
  std::vector<std::string> _localCode;
  std::map<std::string, std::string, std::less<>> _scriptDictionary;
  engine::FontPtr _currLightFont;
  engine::FontPtr _currRegularFont;
  SystemLanguage _currLanguage = SystemLanguage::Unknown;
};
