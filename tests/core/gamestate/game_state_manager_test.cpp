#include "core/gamestate/game_state_manager_node.h"

#include <gtest/gtest.h>

#include "core/gamestate/game_state_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Core::Probes {

using Flags = StateSwitchFlagsEnum;

class GameStateManagerTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterStates();
        _root = MakeNode<StatesRoot>(_journal);
        Task<> start = NodeTree::InitNodes(_root.get());
        start.Result();
        States = _root->States;
        _journal.Take();
    }

    /// Runs frames until the manager is idle with nothing queued; returns what opened, closed and ran.
    std::string Frames(int frames = 3) {
        for (int i = 0; i < frames; ++i) _root->UpdatePass(0.02F, 0.02F);
        std::string lines;
        for (const std::string& line : _journal.Lines) {
            if (line.ends_with(".tick")) continue;
            lines += (lines.empty() ? "" : " ") + line;
        }
        _journal.Lines.clear();
        return lines;
    }

    std::string Stack() const {
        std::string stack;
        for (TypeToken state : States->Stack()) stack += ShortTypeName(state.FullName) + " ";
        return stack;
    }

    Services _engine;
    Journal _journal;
    NodeOwner<StatesRoot> _root;
    GameStateManagerNode* States = nullptr;
};

TEST_F(GameStateManagerTest, FullScreensAndPopupsSwitchTheirScreensAndNodes) {
    EXPECT_TRUE(States->Reset<MenuState>());
    EXPECT_FALSE(States->CurrentState().IsReady);
    EXPECT_EQ(Frames(),
              "MenuState.before-activate Menu.activate Menu.after-activate open ButtonsScreen "
              "open MenuScreen MenuState.after-activate");
    EXPECT_TRUE(States->CurrentState().Is<MenuState>());
    EXPECT_TRUE(States->CurrentState().IsReady);
    EXPECT_FALSE(States->CurrentState().Is<JournalState>());
    EXPECT_EQ(_root->Menu->State(), NodeStateEnum::Active);

    // A screen both lists name is never closed; with Simultaneous the entering state starts before anything closes.
    EXPECT_TRUE(States->Set<ShopState>(Flags::Simultaneous));
    EXPECT_EQ(Frames(),
              "MenuState.before-deactivate ShopState.before-activate Menu.deactivate "
              "Menu.after-deactivate close MenuScreen open ShopScreen MenuState.after-deactivate "
              "ShopState.after-activate");
    EXPECT_EQ(Stack(), "MenuState ShopState ");

    EXPECT_TRUE(States->Reset<MenuState>(Flags::Simultaneous));
    EXPECT_EQ(Frames(),
              "ShopState.before-deactivate MenuState.before-activate close ShopScreen Menu.activate "
              "Menu.after-activate open MenuScreen ShopState.after-deactivate MenuState.after-activate");
    EXPECT_EQ(Stack(), "MenuState ");

    // A popup reads the context that the requester wrote; closing it enters the menu again but never left it.
    PopupContext* context = _root->GetContainer()->Resolve<PopupContext>(*_root);
    context->Question = "Leave?";
    EXPECT_TRUE(States->Set<PopupState>(Flags::Additive | Flags::SkipAnimations));
    EXPECT_EQ(Frames(), "open PopupScreen! PopupState.after-activate");
    EXPECT_EQ(Stack(), "MenuState PopupState ");
    EXPECT_TRUE(States->Back());
    EXPECT_EQ(Frames(), "close PopupScreen MenuState.before-activate MenuState.after-activate");
    EXPECT_EQ(_root->UI->Open, (std::set<std::string>{"ButtonsScreen", "MenuScreen"}));

    // The same popup over a full screen that a reset then clears: every entry is left, top first.
    States->Set<PopupState>(Flags::Additive);
    Frames();
    States->Reset<ShopState>();
    EXPECT_EQ(Frames(),
              "MenuState.before-deactivate close PopupScreen Menu.deactivate Menu.after-deactivate "
              "close MenuScreen MenuState.after-deactivate ShopState.before-activate open ShopScreen "
              "ShopState.after-activate");
    EXPECT_EQ(Stack(), "ShopState ");
}

TEST_F(GameStateManagerTest, DuplicatesAreRefusedOnlyWhenNothingDifferentIsPendingAfterThem) {
    Mitosa::Testing::ExpectLog("Can't switch. Same state!");
    Mitosa::Testing::ExpectLog("Can't go back. Last state!");

    EXPECT_TRUE(States->Back());
    Frames(1);  // an empty stack: the back names no state, and neither does the top
    EXPECT_TRUE(States->Reset<MenuState>());
    EXPECT_FALSE(States->Reset<MenuState>());
    Frames();
    EXPECT_FALSE(States->Set<MenuState>());
    EXPECT_TRUE(States->Back());
    Frames(1);

    // While an operation runs, only the same kind with the same type is a duplicate.
    _root->UI->Gate.emplace();
    EXPECT_TRUE(States->Set<ShopState>());
    Frames(1);
    ASSERT_TRUE(States->IsSwitching());
    EXPECT_FALSE(States->Set<ShopState>());
    EXPECT_TRUE(States->Reset<ShopState>());  // later dropped as the same state
    EXPECT_TRUE(States->Back());
    EXPECT_FALSE(States->Back());
    _root->UI->Gate->SetResult();
    _root->UI->Gate.reset();
    Frames();
    EXPECT_EQ(Stack(), "MenuState ");

    // The top is the menu and a reset to the lost state is queued: a new reset to the menu must not be refused.
    EXPECT_TRUE(States->Reset<LostState>());
    EXPECT_TRUE(States->Reset<MenuState>());
    EXPECT_FALSE(States->Reset<MenuState>());
    Frames(4);
    EXPECT_EQ(Stack(), "MenuState ");
    EXPECT_TRUE(States->CurrentState().Is<MenuState>());
    EXPECT_EQ(_root->Server->State(), NodeStateEnum::Active);
}

TEST_F(GameStateManagerTest, AStateIsHeldFromItsRequestUntilTheStackLetsItGo) {
    EXPECT_FALSE(States->IsHeldOrPending<MenuState>());
    States->Reset<MenuState>();
    EXPECT_TRUE(States->IsHeldOrPending<MenuState>()) << "queued";
    Frames();
    // Under a popup, and while a switch away from it waits on a screen.
    States->Set<PopupState>(Flags::Additive);
    Frames();
    EXPECT_TRUE(States->IsHeldOrPending<MenuState>());
    _root->UI->Gate.emplace();
    States->Reset<ShopState>();
    Frames(1);
    ASSERT_TRUE(States->IsSwitching());
    EXPECT_TRUE(States->IsHeldOrPending<ShopState>()) << "being switched to";
    _root->UI->Gate->SetResult();
    _root->UI->Gate.reset();
    Frames();
    EXPECT_FALSE(States->IsHeldOrPending<MenuState>());
    EXPECT_FALSE(States->IsHeldOrPending<PopupState>());
    EXPECT_TRUE(States->IsHeldOrPending<ShopState>());
}

TEST_F(GameStateManagerTest, AResetToAStateInTheStackDoesNotLeaveItAndASearchGoesBackToAGroup) {
    States->Reset<MenuState>();
    Frames();
    States->Set<ShopState>();
    Frames();
    States->Set<PopupState>(Flags::Additive);
    Frames();
    States->Reset<MenuState>();
    // The menu is taken out of the stack, not left; the button bar it switches on is never closed.
    EXPECT_EQ(Frames(),
              "ShopState.before-deactivate close PopupScreen close ShopScreen ShopState.after-deactivate "
              "MenuState.before-activate Menu.activate Menu.after-activate open MenuScreen "
              "MenuState.after-activate");

    // An overrider turns a back into a search for the menu, removing the popups above it.
    States->Set<ShopState>();
    Frames();
    States->Set<PopupState>(Flags::Additive);
    Frames();
    States->StackOperationOverrides = [](GameStateManagerNode::StackOperation& operation) {
        operation = {
            GameStateManagerNode::OperationEnum::Search, Flags::KillAdditivesOnBackTo, {TypeToken::Of<MenuState>()}};
        return true;
    };
    EXPECT_TRUE(States->Back());
    Frames();
    EXPECT_EQ(Stack(), "MenuState ");
    EXPECT_TRUE(States->CurrentState().Is<MenuState>());
    States->StackOperationOverrides = [](GameStateManagerNode::StackOperation&) { return false; };
    EXPECT_FALSE(States->Set<ShopState>());
}

TEST_F(GameStateManagerTest, AFailedSwitchLeavesTheStateNotReadyUntilTheNextOneSucceeds) {
    Mitosa::Testing::ExpectLog("lost state cannot start");
    States->Reset<MenuState>();
    Frames();
    LostState::Fail = true;
    States->Reset<LostState>();
    Frames();
    LostState::Fail = false;
    EXPECT_TRUE(States->CurrentState().Is<LostState>());
    EXPECT_FALSE(States->CurrentState().IsReady);
    EXPECT_FALSE(States->IsSwitching());
    EXPECT_EQ(_root->UI->Open, (std::set<std::string>{}));  // its own list never ran

    States->Reset<MenuState>();
    Frames();
    EXPECT_TRUE(States->CurrentState().IsReady);
}

TEST_F(GameStateManagerTest, ASwitchThatIsStillWaitingEndsWithTheTree) {
    States->Reset<MenuState>();
    _root->UI->Gate.emplace();
    Frames(1);
    EXPECT_TRUE(States->IsSwitching());
    _root.reset();  // the waiting switch is dropped with its manager, and nothing is left behind
}

TEST(GameStateBase, ChangesCompareByTargetAndContextsKeepTheirType) {
    using Change = IGameState::Change;
    const Change on{ChangeTypeEnum::UICanvas, TypeToken::Of<MenuScreen>(), true};
    const Change off{ChangeTypeEnum::UICanvas, TypeToken::Of<MenuScreen>(), false};
    const Change flagged{ChangeTypeEnum::UICanvas, TypeToken::Of<MenuScreen>(), true, Flags::Simultaneous};
    const Change node{ChangeTypeEnum::Node, TypeToken::Of<MenuScreen>(), true};
    EXPECT_TRUE(on.SameType(off));
    EXPECT_FALSE(on == off);
    EXPECT_TRUE(on == flagged);
    EXPECT_FALSE(on.SameType(node));
    EXPECT_FALSE(StateState::None().Is<MenuState>());

    PopupState popup;
    ASSERT_NE(popup.ContextData(), nullptr);
    popup.SetContextData(nullptr);
    EXPECT_EQ(popup.ContextData(), nullptr);
    struct Other final : IContext {};
    Other other;
    EXPECT_THROW(popup.SetContextData(&other), std::bad_cast);
    EXPECT_EQ(popup.ContextData(), nullptr);
}

}  // namespace Mitosa::Core::Probes
