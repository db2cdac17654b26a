#pragma once

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/PanelController.h"

namespace engine {
class Button;
}

// The lobby's shop panel, so far: it opens on a category and closes. The goods, prices and
// purchases join it with the lobby.
class ShopUIController : public PanelController {
 public:
  // The category on which other panels open the shop.
  enum class ShopTabType : int { StarterPack = 0, Veteran = 1, Gold = 2, Ruby = 3 };

  struct Parts {
    engine::Button* closeButton = nullptr;
  };

  static inline engine::WorldLocal<ShopUIController*> _instance = nullptr;

  explicit ShopUIController(const Parts& parts);

  void SetOnUI(ShopTabType shopTabType);
  void CloseUI();
  void BackButtonEvent() { CloseUI(); }

  ShopTabType GetShopTab() const { return _shopTab; }

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  AndroidBackButtonManager::VoidCallback BackCallback();

  engine::Handle<engine::Button> _closeButton;
  ShopTabType _shopTab = ShopTabType::StarterPack;
};
