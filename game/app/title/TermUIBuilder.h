#pragma once

namespace engine {
class GameObject;
}
class TermUIController;

// The consent panel "TermUI" under a canvas element, placed out of sight (it does not hide itself):
// "PolicyAgreeButton" with its tick "PolicyCheckImage", "PolicyLinkButton", and the same three for
// the terms of use ("TermAgreeButton", "TermCheckImage", "TermLinkButton"); the ticks start off.
class TermUIBuilder {
 public:
  static TermUIController* Build(engine::GameObject* parent);
};
