#pragma once

// The currency of a tank purchase.
enum class MONEY : int { RUBY = 0, GOLD = 1 };
