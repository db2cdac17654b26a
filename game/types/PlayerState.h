#pragma once

// States of a player character (`PlayerCharacterController.PlayerState`).
enum class PlayerState : int {
  CharacterSelect = 0,
  InPlay = 1,
  Dead = 2,
};
