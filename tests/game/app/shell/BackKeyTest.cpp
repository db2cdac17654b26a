/*
 * Checks the stack of back-key handlers and how the network error dialog behaves on it. A press
 * takes the top entry off and runs it, but a lone bottom entry runs and stays. Entries are equal
 * when both target and method name match, so a freshly built callback can remove one pushed
 * earlier. Screens write their names to calls when they are run, and Methods lists the stack from
 * bottom to top.
 */
#include <gtest/gtest.h>

#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

using VoidCallback = AndroidBackButtonManager::VoidCallback;

// A screen whose back-key handler writes its name.
class Screen : public engine::Component {
 public:
  // The list is borrowed from the fixture and must outlive the screen.
  explicit Screen(std::vector<std::string>* calls) : _calls(calls) {}
  // Each call builds a new callback with the same target and method name, which is all that
  // removal compares. The function captures this, so it must not run after the screen is
  // destroyed.
  VoidCallback Callback() {
    return {this, "BackButtonEvent", [this] { _calls->push_back(GetGameObject().GetName()); }};
  }

 private:
  std::vector<std::string>* _calls;
};

class BackKeyTest : public shelltest::ShellTest {
 protected:
  Screen* MakeScreen(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<Screen>(&calls);
  }
  AndroidBackButtonManager& Stack() { return *AndroidBackButtonManager::GetSharedInstance(); }
  // Turns each entry into the name of its target's object. It dereferences the targets, so they
  // must be components that still exist; after destroying screens, call it only once a press has
  // dropped their entries.
  std::vector<std::string> Methods() {
    std::vector<std::string> names;
    for (const VoidCallback& entry : Stack().GetBackButtonEventList()) {
      names.push_back(static_cast<engine::Component*>(entry.GetTarget())->GetGameObject().GetName());
    }
    return names;
  }

  std::vector<std::string> calls;
};

TEST_F(BackKeyTest, ThePressRunsTheTopAndRemovesItButNeverTheLoneBottom) {
  Screen* lobby = MakeScreen("Lobby");
  Screen* shop = MakeScreen("Shop");
  Stack().SetBackButtonEvent(lobby->Callback());
  Stack().SetBackButtonEvent(shop->Callback());
  PressBackKey();
  EXPECT_EQ(calls, (std::vector<std::string>{"Shop"}));
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby"}));
  // Only Lobby is left, so both of these presses run it and neither removes it.
  PressBackKey();
  PressBackKey();
  EXPECT_EQ(calls, (std::vector<std::string>{"Shop", "Lobby", "Lobby"}));
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby"}));
}

TEST_F(BackKeyTest, NothingHappensWithoutAPressOrWithAnEmptyStack) {
  Screen* lobby = MakeScreen("Lobby");
  // The press on the empty stack must also leave nothing behind that would run the handler pushed
  // right after it.
  PressBackKey();
  Stack().SetBackButtonEvent(lobby->Callback());
  sim.Step(3);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BackKeyTest, RemovingTakesTheLowestEqualEntryAndAFreshCallbackFindsIt) {
  Screen* lobby = MakeScreen("Lobby");
  Screen* shop = MakeScreen("Shop");
  Stack().SetBackButtonEvent(shop->Callback());
  Stack().SetBackButtonEvent(lobby->Callback());
  Stack().SetBackButtonEvent(shop->Callback());
  // From bottom to top the stack is Shop, Lobby, Shop. Removing the lowest match leaves Lobby,
  // Shop; removing the upper one would leave Shop, Lobby.
  Stack().RemoveBackButtonEvent(shop->Callback());
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby", "Shop"}));
  Stack().RemoveBackButtonEvent(VoidCallback(shop, "OtherMethod", [] {}));  // not equal: same target only
  Stack().RemoveBackButtonEvent(MakeScreen("Absent")->Callback());
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby", "Shop"}));
}

TEST_F(BackKeyTest, AHandlerThatPushesActsOnTheStackLeftByThePress) {
  Screen* lobby = MakeScreen("Lobby");
  Screen* menu = MakeScreen("Menu");
  Stack().SetBackButtonEvent(lobby->Callback());
  // The press takes this entry off before running it, so the push inside lands on Lobby alone. If
  // the removal came after the handler, it would take off the entry just pushed.
  Stack().SetBackButtonEvent(VoidCallback(menu, "BackButtonEvent", [&] {
    calls.push_back("Menu");
    Stack().SetBackButtonEvent(menu->Callback());
  }));
  PressBackKey();
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby", "Menu"}));
}

// The stack outlives scenes: entries of destroyed screens must never run.
TEST_F(BackKeyTest, EntriesOfDestroyedScreensAreDroppedBeforeTheTopIsTaken) {
  Screen* title = MakeScreen("Title");
  Screen* shop = MakeScreen("Shop");
  Screen* profile = MakeScreen("Profile");
  Stack().SetBackButtonEvent(title->Callback());
  Stack().SetBackButtonEvent(shop->Callback());
  Stack().SetBackButtonEvent(profile->Callback());
  engine::Destroy(&shop->GetGameObject());
  engine::Destroy(&profile->GetGameObject());
  // Completes the destruction, so the press finds two dead entries above Title. Once they are
  // dropped, Title is the lone bottom entry: it runs and stays.
  sim.Step();
  PressBackKey();
  EXPECT_EQ(calls, (std::vector<std::string>{"Title"}));
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Title"}));
}

TEST_F(BackKeyTest, TheManagerPersistsAcrossScenes) {
  AndroidBackButtonManager* manager = AndroidBackButtonManager::GetSharedInstance();
  EXPECT_EQ(manager->GetGameObject().GetName(), "AndroidBackButtonManager");
  EXPECT_TRUE(manager->GetGameObject().IsPersistent());
  EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance(), manager);
}

class NetworkDialogBackKeyTest : public BackKeyTest {
 protected:
  // The texts are loaded before the dialogs are built, so the keys used by the dialogs can be
  // resolved.
  NetworkDialogBackKeyTest() {
    LoadKorean();
    BuildDialogs();
  }
  NetworkErrorPopupUIController* Dialog() { return NetworkErrorPopupUIController::_instance; }
  // Shows the dialog without button callbacks. Each call also pushes the dialog's own back-key
  // entry, even when the dialog is open already.
  void Fail() {
    Dialog()->SetOnPopupWithLocal("Pop_Network_Title", "Pop_Network_Text", "Button_Reconnect", "Button_Close",
                                  nullptr, nullptr);
  }
};

TEST_F(NetworkDialogBackKeyTest, TheBackKeyLeavesTheDialogOpenOnTop) {
  Screen* lobby = MakeScreen("Lobby");
  Stack().SetBackButtonEvent(lobby->Callback());
  Fail();
  PressBackKey();
  EXPECT_TRUE(Dialog()->IsPanelShown());
  // The press removed the dialog's entry, and its handler pushed it again because the dialog is
  // still open.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby", "NetworkErrorPopupUI"}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(NetworkDialogBackKeyTest, AsTheOnlyEntryItEndsUpTwiceOnTheStack) {
  Fail();
  PressBackKey();
  // A lone entry is not removed by the press, but the handler still pushes itself again, so one
  // entry becomes two.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"NetworkErrorPopupUI", "NetworkErrorPopupUI"}));
}

// A second failure stacks the dialog twice; after it closes, the stale copy must not keep the
// scene's own handler from ever running again.
TEST_F(NetworkDialogBackKeyTest, AClosedDialogsStaleEntryIsUsedUpSilently) {
  Screen* lobby = MakeScreen("Lobby");
  Stack().SetBackButtonEvent(lobby->Callback());
  Fail();
  Fail();
  sim.StepSeconds(3.1f);
  ASSERT_TRUE(Tap("DialogCanvas/NetworkErrorPopupUI/RetryButton"));
  // Two failures pushed two equal entries, and closing the dialog removed one of them.
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby", "NetworkErrorPopupUI"}));
  // Runs the leftover entry. With the dialog closed it does not push itself again, so the next
  // press reaches Lobby.
  PressBackKey();
  EXPECT_EQ(Methods(), (std::vector<std::string>{"Lobby"}));
  PressBackKey();
  EXPECT_EQ(calls, (std::vector<std::string>{"Lobby"}));
}

}  // namespace
