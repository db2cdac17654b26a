#pragma once

#include <functional>

namespace WebProtocol {
class Response;
}

// The answer every response delegate gives to a reply's result code, written once:
// - 26 (maintenance) and 17 (update needed): the retry budget back to 3 and the game-wide manager's
//   popup; nothing else runs, and the caller's loading overlay stays as the caller left it;
// - 0: the retry budget back to 3; the screen does its work;
// - a code a request defines for itself (8, 24, 25): the screen handles it before asking here and
//   refills the budget itself;
// - any other code (-1 included): the loading overlay off and the network-error dialog, whose
//   reconnect turns the overlay on and repeats the request and whose close returns to the title
//   scene. The dialog spends the retry budget.
class ResponseCodeConvention {
 public:
  using Action = std::function<void()>;

  enum class Next { Success, Stopped, Failed };
  // How the close button of the network-error dialog loads the title scene.
  enum class TitleLoad { Background, AtOnce };

  ResponseCodeConvention() = delete;

  // 26 and 17 are handled here (Stopped); 0 refills the budget (Success); any other code is Failed,
  // with the budget untouched.
  static Next Classify(int code);
  // Classify, and on Failed the network-error dialog with `retry` as its reconnect. True on success.
  static bool Handle(const WebProtocol::Response& response, Action retry,
                     TitleLoad close = TitleLoad::Background);

  static void RefillRetryBudget();
  // Loading overlay off, then the two-button network-error dialog ("Pop_Network_Title",
  // "Pop_Network_Text", "Button_Reconnect", "Button_Close").
  static void OpenNetworkError(Action retry, TitleLoad close = TitleLoad::Background);
  // The sign-in's one-button dialog ("Pop_Login_Title", "Pop_Login_Text", "Button_Reconnect"): only
  // reconnecting leads on.
  static void OpenSignInError(Action retry);
  // Loads "TitleScene".
  static void ReturnToTitle(TitleLoad load);
  // The scene's loading overlay, when it has one.
  static void SetLoadingOverlay(bool isOn);
};
