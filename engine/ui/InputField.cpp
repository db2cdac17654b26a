/*
 * Every change of text ends in SetTextWithoutNotify, which cuts it to the limit, stores it and
 * refreshes the label and placeholder; SetText adds the change event on top. Focus gates EndEdit
 * and Submit. Disabling the field drops the focus without telling the listeners.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

namespace engine {
namespace {

// Byte length of the first limit characters of UTF-8 text.
size_t PrefixOfCharacters(const std::string& text, int limit) {
  size_t at = 0;
  for (int count = 0; at < text.size() && count < limit; ++count) {
    // Bytes of the form 10xxxxxx continue a character and are taken along with its first byte: a
    // limit of 2 on "héllo" keeps 3 bytes.
    ++at;
    while (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

void InputField::SetText(std::string text) {
  std::string before = _text;
  SetTextWithoutNotify(std::move(text));
  // The cut text is compared, so typing past a full limit raises no event.
  if (_text != before) _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
  if (_characterLimit > 0) text.resize(PrefixOfCharacters(text, _characterLimit));
  _text = std::move(text);
  Show();
}

void InputField::SetCharacterLimit(int limit) {
  _characterLimit = limit > 0 ? limit : 0;
  SetTextWithoutNotify(_text);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Show();
}

void InputField::SetPlaceholder(Text* placeholder) {
  _placeholder = placeholder;
  Show();
}

void InputField::ActivateInputField() {
  if (IsInteractable()) _focused = true;
}

void InputField::EndEdit() {
  if (!_focused) return;
  // Cleared before the event, so a listener that calls EndEdit again does nothing.
  _focused = false;
  _onEndEdit.Invoke(_text);
}

void InputField::Submit() {
  if (!_focused) return;
  _onSubmit.Invoke(_text);
  EndEdit();
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
  ActivateInputField();
}

void InputField::Show() {
  if (Text* label = _textComponent.Get()) label->SetText(_text);
  if (Text* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

}  // namespace engine
