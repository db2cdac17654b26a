#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

// Localises the text label on its object: with the key set on the object before its first frame,
// or with each key code gives it later (a key given first wins over the object's key).
class TextLocalizationController : public engine::Component {
 public:
  TextLocalizationController() = default;
  TextLocalizationController(std::string localizationId, bool isRegular)
      : _localizationId(std::move(localizationId)), _isRegular(isRegular) {}

  void SetLocalizationString(const std::string& stringId);
  // Every `oldValue` of the key's text becomes `newValue` on the label; the values are not kept.
  void SetLocalizationStringWithReplace(const std::string& stringId, const std::string& oldValue,
                                        const std::string& newValue);

  const std::string& GetLocalizationId() const { return _localizationId; }

 protected:
  void Start() override;

 private:
  engine::Text* FetchText();

  engine::Handle<engine::Text> _text;
  bool _fetched = false;  // a key has been applied
  std::string _localizationId;
  bool _isRegular = false;
};
