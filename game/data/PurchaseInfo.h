#pragma once

#include <string>

// One shop pack.
class PurchaseInfo {
 public:
  PurchaseInfo(int shopId, int priceRuby, int rewardGold, int rewardRuby)
      : _shopId(shopId), _priceRuby(priceRuby), _rewardGold(rewardGold), _rewardRuby(rewardRuby) {}

  std::string _productId;  // never set: packs are filed under their product key instead
  int _shopId;
  int _priceRuby;
  int _rewardGold;
  int _rewardRuby;
};
