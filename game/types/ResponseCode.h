#pragma once

// The server's result codes besides 0, success (`VorrakManager.ResponseCode`).
enum class ResponseCode : int {
  ExistUserData = 8,  // the platform account already belongs to another user
  NeedUpdate = 17,
  SlangNick = 24,
  TooLongNick = 25,
  Maintenance = 26,
};
