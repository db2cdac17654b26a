#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. A tap focuses it; typed text arrives through SetText (the headless
// keyboard); Submit or EndEdit finish the edit. The text label shows the text, the placeholder
// shows only while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  const std::string& GetText() const { return _text; }
  // Cut to the character limit; tells the change listeners when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // Characters (not bytes); 0 for no limit.
  int GetCharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);

  void SetTextComponent(Text* text);
  Text* GetTextComponent() const { return _textComponent.Get(); }
  void SetPlaceholder(Text* placeholder);
  Text* GetPlaceholder() const { return _placeholder.Get(); }

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  // Leaves the field: end-edit listeners get the text.
  void EndEdit();
  // The return key: submit listeners, then end edit. Nothing when not focused.
  void Submit();

  UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
  UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }
  UiEvent<const std::string&>& OnSubmit() { return _onSubmit; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { _focused = false; }

 private:
  void Show();

  std::string _text;
  int _characterLimit = 0;
  bool _focused = false;
  Handle<Text> _textComponent;
  Handle<Text> _placeholder;
  UiEvent<const std::string&> _onValueChanged;
  UiEvent<const std::string&> _onEndEdit;
  UiEvent<const std::string&> _onSubmit;
};

}  // namespace engine
