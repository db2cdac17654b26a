/*
 * Draws two buttons a frame that call the analytics client, once the gate has allowed it.
 */
#include "game/devtools/OAnalyticsTest.h"

#include "game/devtools/DevToolsGate.h"
#include "game/net/OAnalytics.h"
#include "platform/json/Json.h"

void OAnalyticsTest::Update() {
  // Asked on the first drawing: the screen does nothing before it.
  if (!_checked) {
    // The answer is kept: a refusal logs one warning rather than one a frame, and a later change
    // of server type is not noticed.
    _checked = true;
    _allowed = DevToolsGate::MayAct("OAnalyticsTest");
  }
  if (_allowed) OnGUI();
}

void OAnalyticsTest::OnGUI() {
  if (_grid.Button("APPKEY")) OAnalytics::GetSharedInstance()->SetAppKey(_testAppKey);
  _grid.NextLine();
  if (_grid.Button("SET")) {
    platform::json::Json document = platform::json::Json::object();
    document["a"] = "b";
    OAnalytics::GetSharedInstance()->Set("SET", document);
  }
  _grid.NextLine();
  _grid.ResetButtons();
}
