#pragma once

// Which bonus a double-reward claim asks for (sent as its number).
enum class DoubleBonusType : int { EXP = 0, COIN = 1 };
