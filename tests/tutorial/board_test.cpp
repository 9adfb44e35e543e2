// The tutorial board's contact rules, its registry of views and ids, and moving branches between layers.
#include "tutorial/board/game_board_tutorial.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "tutorial/board/layer_changer.h"
#include "tutorial/board/tutorial_contacts.h"
#include "tutorial/fake_cell.h"
#include "tutorial/tutorial_types.h"

namespace Mitosa::Tutorial::Testing {
namespace {

// All bodies lie on the x axis, so the distance between two of them is the difference of their x.
// With the defaults, bodies share one spot, which leaves mass, kind and owner to decide the
// outcome.
ContactBody Player(std::int32_t mass, std::int32_t owner, float x = 0.0f, float radius = 10.0f) {
    return {ContactKind::Player, mass, owner, {x, 0.0f, 0.0f}, radius};
}
// Mass 0 and owner -1 are fillers: the results expected of bodies made here turn on their kind
// alone.
ContactBody Of(ContactKind kind, float x = 0.0f, float radius = 10.0f) {
    return {kind, 0, -1, {x, 0.0f, 0.0f}, radius};
}

TEST(TutorialContacts, TheRulesTakeOutTheLighterCellABurstVirusAndSwallowedMassInEitherOrder) {
    struct Case {
        const char* Name;
        ContactBody A;
        ContactBody B;
        bool VirusBlow;
        bool AOut;
        bool BOut;
        ContactEffect Effect;
        // Tells which side is the mass, because the effect itself is the same whichever body comes
        // first.
        bool MassIsA;
    };
    const ContactBody virus = Of(ContactKind::Virus);
    const ContactBody mass = Of(ContactKind::Mass);
    const ContactBody other = Of(ContactKind::Other);
    // Rows are mirrored so that a rule that works in one order only would fail. Both limits are
    // strict: 50 against 50 leaves both cells in, and a player of 150 leaves the virus alone while
    // 151 takes it out. The player stays in either way.
    const Case cases[] = {
        {"40 meets 60", Player(40, 1), Player(60, 2), true, true, false, ContactEffect::None, false},
        {"60 meets 40", Player(60, 2), Player(40, 1), true, false, true, ContactEffect::None, false},
        {"50 meets 50", Player(50, 1), Player(50, 2), true, false, false, ContactEffect::None, false},
        {"150 on a virus", Player(150, 1), virus, true, false, false, ContactEffect::None, false},
        {"151 on a virus", Player(151, 1), virus, true, false, true, ContactEffect::None, false},
        {"a virus under 151", virus, Player(151, 1), true, true, false, ContactEffect::None, false},
        {"bursting is off", Player(5000, 1), virus, false, false, false, ContactEffect::None, false},
        {"mass into a virus", mass, virus, true, true, false, ContactEffect::VirusRemovesMass, true},
        {"a virus takes mass", virus, mass, true, false, true, ContactEffect::VirusRemovesMass, false},
        {"a player on mass", Player(10, 1), mass, true, false, false, ContactEffect::PlayerTouchesMass, false},
        {"mass under a player", mass, Player(10, 1), true, false, false, ContactEffect::PlayerTouchesMass, true},
        {"two masses", mass, mass, true, false, false, ContactEffect::None, false},
        {"two viruses", virus, virus, true, false, false, ContactEffect::None, false},
        {"something else", other, Player(10, 1), true, false, false, ContactEffect::None, false},
    };
    for (const Case& test : cases) {
        const ContactDecision decision = DecideContact(test.A, test.B, test.VirusBlow);
        EXPECT_EQ(decision.AOut, test.AOut) << test.Name;
        EXPECT_EQ(decision.BOut, test.BOut) << test.Name;
        EXPECT_EQ(decision.Effect, test.Effect) << test.Name;
        // Without an effect there is no mass to point at, so the false in those rows is a filler
        // and is not compared.
        if (test.Effect != ContactEffect::None) EXPECT_EQ(decision.MassIsA, test.MassIsA) << test.Name;
    }
}

TEST(TutorialContacts, CellsTouchOnlyCloserThanEightTenthsOfTheirRadii) {
    // The limit for radii 10 and 5 is kTouchRatio times 15. The comparison is strict: cells
    // exactly that far apart do not touch, but a thousandth closer they do. By the same
    // strictness, two views of radius 0 on one spot do not touch, since a distance of 0 is not
    // below a limit of 0.
    const float apart = kTouchRatio * (10.0f + 5.0f);
    EXPECT_FALSE(Touching(Player(1, 1), Player(1, 2, apart, 5.0f)));
    EXPECT_TRUE(Touching(Player(1, 1), Player(1, 2, apart - 1e-3f, 5.0f)));
    EXPECT_FALSE(Touching(Player(1, 1, 0.0f, 0.0f), Player(1, 2, 0.0f, 0.0f))) << "views without size";
}

TEST(TutorialContacts, ACellTakenOutStopsTestingWhileTheWinnerGoesOn) {
    // All on one spot: the 40 loses to the 60 and stops; the 60 goes on and takes out the 50. The two cells of
    // owner 4 never meet each other, and no view reacts to itself.
    const std::vector<ContactBody> bodies{Player(40, 1), Player(60, 2), Player(50, 3), Player(20, 4), Player(30, 4)};
    // Keeps the pairs in the order in which they are decided, so the order of the walk is checked
    // as well as its result.
    std::vector<std::pair<std::size_t, std::size_t>> decided;
    std::vector<bool> out;
    RunContactTest(bodies, true, out,
                   [&](std::size_t a, std::size_t b, const ContactDecision&) { decided.emplace_back(a, b); });
    EXPECT_EQ(out, (std::vector<bool>{true, false, true, true, true}));
    // The lower index comes first in each pair. Body 0 is out after {0, 1}, so {0, 2} is never
    // decided; bodies 2 to 4 each lose to body 1, which leaves no pair among them.
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 1}, {1, 2}, {1, 3}, {1, 4}};
    EXPECT_EQ(decided, expected);

    // With different owners the 40 would lose to the 60. With one owner the callback must not run
    // at all, and the flags left over from the five bodies above must be replaced by two fresh
    // ones.
    const std::vector<ContactBody> twins{Player(40, 7), Player(60, 7)};
    RunContactTest(twins, true, out, [&](std::size_t, std::size_t, const ContactDecision&) { FAIL(); });
    EXPECT_EQ(out, (std::vector<bool>{false, false}));
}

class TutorialBoardTest : public testing::Test {
protected:
    void SetUp() override {
        // The types are registered before the template is built, because the template names
        // GameBoardTutorial and Camera as elements.
        RegisterTutorialTypes();
        SceneTypes::Current().RegisterComponent<FakeCell>();
        RegisterRenderTypes();
        TemplateResult board = TemplateLoader::Current().Build(R"(<Object name="Tutorial">
  <Object name="Board">
    <GameBoardTutorial CameraOverlay="@OverlayCamera"/>
    <Object name="OverlayCamera"><Camera/></Object>
  </Object>
</Object>)",
                                                               "Board.xml");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with the board
        // pointers still null.
        ASSERT_TRUE(board.Root) << board.Error->ToString();
        // The world takes over the tree here; the three pointers set below only borrow from it.
        SceneObject& root = World::Current().Add(std::move(board.Root));
        _boardObject = root.Find("Board");
        _camera = root.Find("Board/OverlayCamera");
        _board = _boardObject->GetComponent<GameBoardTutorial>();
    }

    // The board files contact data under the cell's id, so the id has to be set before the cell
    // goes to AddPhysics.
    FakeCell& Cell(std::int32_t id) {
        FakeCell& cell = World::Current().Add(std::make_unique<SceneObject>("Cell")).AddComponent<FakeCell>();
        cell.Id = id;
        return cell;
    }

    // As a member, the engine exists before SetUp asks for the current world, and it outlasts the
    // test body. Its virtual clock lets a test choose how much time passes.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    SceneObject* _boardObject = nullptr;
    SceneObject* _camera = nullptr;
    GameBoardTutorial* _board = nullptr;
};

TEST_F(TutorialBoardTest, HandsOutIdsFromOneAndItsFactoriesMakeNothing) {
    EXPECT_EQ(GameBoardTutorial::Instance(), _board);
    EXPECT_GE(_board->OverlayLayerId(), 0) << "the overlay layer is named at registration";
    EXPECT_EQ(GameBoardTutorial::GetNextId(), 1);
    EXPECT_EQ(GameBoardTutorial::GetNextId(), 2);
    EXPECT_EQ(_board->MakeMass(10, {}, {}, nullptr), nullptr);
    EXPECT_EQ(_board->MakeVirus(100, {}, {}), nullptr);
    // The two calls above took 1 and 2, the mass 3 and the virus 4, although both factories
    // returned null.
    EXPECT_EQ(GameBoardTutorial::GetNextId(), 5) << "a mass and a virus use up an id each";
    EXPECT_EQ(_board->MakeMe(10, {}), nullptr);
    EXPECT_EQ(_board->Me(), nullptr);
    EXPECT_TRUE(_board->ShootMass({1.0f, 1.0f}).empty());
}

TEST_F(TutorialBoardTest, KeepsContactDataThatOutlivesAClearedScene) {
    FakeCell& first = Cell(7);
    FakeCell& second = Cell(8);
    _board->AddPhysics(first);
    _board->AddPhysics(second);
    // One id can have only one set of contact data, so adding the same cell again is refused.
    EXPECT_THROW(_board->AddPhysics(first), std::invalid_argument);
    _board->ClearPhysics(second);
    EXPECT_EQ(_board->FindPhysics(8), nullptr);
    EXPECT_EQ(_board->GetCells().size(), 1U);

    // Two frames of 0.25 s take the time from 0 to -0.5, so the countdown is not clamped at zero.
    _engine.Step(0.25, 2);
    ASSERT_NE(_board->FindPhysics(7), nullptr);
    EXPECT_NEAR(_board->FindPhysics(7)->InvincibleTime, -0.5f, 1e-4f) << "counted down below zero";

    // Only cells still registered are destroyed, and at once rather than animated. The list of
    // cells is emptied, but the contact data filed under id 7 is kept.
    _board->ClearScene();
    EXPECT_EQ(first.DestroyedAtOnce, 1);
    EXPECT_EQ(second.DestroyedAtOnce, 0) << "no longer registered";
    EXPECT_TRUE(_board->GetCells().empty());
    EXPECT_NE(_board->FindPhysics(7), nullptr) << "the contact data stays";
    // Since the data for id 7 is still there, the id counts as taken even after the scene was
    // cleared.
    EXPECT_THROW(_board->AddPhysics(first), std::invalid_argument);
}

TEST_F(TutorialBoardTest, StoppingClearsTheBoardSwitchesItOffAndThenTellsTheScenes) {
    FakeCell& cell = Cell(3);
    _board->AddPhysics(cell);
    bool stopped = false;
    // The checks inside the handler see the board as it is while the event is raised, which proves
    // the order: cells destroyed and objects switched off first, listeners told afterwards. The
    // flag proves that the handler ran at all.
    _board->TutorialStopHandler.Subscribe([&] {
        stopped = true;
        EXPECT_FALSE(_boardObject->ActiveSelf());
        EXPECT_FALSE(_camera->ActiveSelf());
        EXPECT_EQ(cell.DestroyedAtOnce, 1);
    });
    _board->StopTutorial();
    EXPECT_TRUE(stopped);
}

TEST_F(TutorialBoardTest, TheLayerChangerMovesWholeBranchesAndPutsThemBack) {
    SceneObject& root = World::Current().Add(std::make_unique<SceneObject>("Mass"));
    SceneObject& child = root.CreateChild("Sprite");
    SceneObject& grandchild = child.CreateChild("Glow");
    // A layer of its own for the child shows that each object gets back its own old layer and not
    // simply the root's.
    child.SetLayer(3);
    const int overlay = _board->OverlayLayerId();

    LayerChanger changer;
    changer.SetLayerRecursively(root, overlay);
    EXPECT_EQ(root.Layer(), overlay);
    EXPECT_EQ(grandchild.Layer(), overlay);
    // The child was moved together with the root, so its old layer 3 is already saved. Taking it a
    // second time could save the overlay layer in its place.
    EXPECT_THROW(changer.SetLayerRecursively(child, overlay), std::invalid_argument) << "moved already";
    // The typed empty pointer selects the overload for actors. EXPECT_THROW also accepts derived
    // types, so an invalid_argument would pass here too.
    EXPECT_THROW(changer.SetLayerRecursively(std::shared_ptr<Model::MitosaActor>(), overlay), std::logic_error);
    changer.RestoreLayerRecursively();
    EXPECT_EQ(root.Layer(), 0);
    EXPECT_EQ(child.Layer(), 3);
    EXPECT_EQ(changer.SavedCount(), 0U);
}

}  // namespace
}  // namespace Mitosa::Tutorial::Testing
