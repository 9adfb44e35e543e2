#include "core/nodes/node_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/nodes/probe_node.h"
#include "core/nodes/root_updater_node.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/services.h"
#include "support/log_watch.h"

namespace Mitosa::Core::Probes {
namespace {

class ProbeRoot : public RootUpdaterNode {
public:
    using Builder = std::function<void(ProbeRoot&)>;
    ProbeRoot(Journal& journal, Builder build) : _journal(&journal), _build(std::move(build)) {}

    Probe& Add(std::string name, bool setActive = true, Probe::Builder build = {}) {
        auto child = std::make_unique<Probe>(std::move(name), *_journal, std::move(build));
        Probe& result = *child;
        AddNode(std::move(child), setActive);
        return result;
    }

protected:
    void OnConstruct() override {
        if (_build) _build(*this);
    }

private:
    Journal* _journal;
    Builder _build;

    REFLECT_INJECTABLE(ProbeRoot, (RootUpdaterNode), (), (), ())
};

/// An engine with one tree: R{A{A1, A2}, B{B1}} unless a test builds another.
class NodeTreeTest : public testing::Test {
protected:
    void Build(ProbeRoot::Builder build) { _root = MakeNode<ProbeRoot>(_journal, std::move(build)); }

    void BuildDefault() {
        Build([this](ProbeRoot& root) {
            A = &root.Add("A", true, [this](Probe& a) {
                A1 = &a.Add("A1");
                A2 = &a.Add("A2");
            });
            B = &root.Add("B", true, [this](Probe& b) { B1 = &b.Add("B1"); });
        });
    }

    /// Starts the tree; the start must not wait.
    void Start() {
        Task<> start = NodeTree::InitNodes(_root.get());
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    void Run(Task<> task) {
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    std::string FlatOrder() const {
        std::string order;
        for (Node* node : Node::FlatList()) order += static_cast<Probe*>(node)->Name + " ";
        return order;
    }

    Services _engine;
    Journal _journal;
    NodeOwner<ProbeRoot> _root;
    Probe* A = nullptr;
    Probe* A1 = nullptr;
    Probe* A2 = nullptr;
    Probe* B = nullptr;
    Probe* B1 = nullptr;
};

TEST_F(NodeTreeTest, ATreeStartsAndTicksInPreOrderWithAfterActivationHooksLast) {
    BuildDefault();
    Start();
    EXPECT_EQ(_journal.Take(),
              "A.construct A1.construct A2.construct B.construct B1.construct A.activate A1.activate "
              "A2.activate B.activate B1.activate A.after-activate A1.after-activate "
              "A2.after-activate B.after-activate B1.after-activate");
    EXPECT_EQ(FlatOrder(), "A A1 A2 B B1 ");
    _root->UpdatePass(0.1F, 0.1F);
    EXPECT_EQ(_journal.Take(), "A.tick A1.tick A2.tick B.tick B1.tick");

    // A child added later to a constructed node goes right after the previous child's own entry.
    A->Add("A3");
    EXPECT_EQ(FlatOrder(), "A A1 A2 A3 B B1 ");
    A1->Add("A1a");
    EXPECT_EQ(FlatOrder(), "A A1 A1a A2 A3 B B1 ");
}

TEST_F(NodeTreeTest, ChildrenThatAreOffWaitForTheirBranchToBeSwitchedOn) {
    Probe* off = nullptr;
    Probe* underOff = nullptr;
    Build([&](ProbeRoot& root) {
        off = &root.Add("Off", false, [&](Probe& node) { underOff = &node.Add("Under", true); });
    });
    Start();
    EXPECT_EQ(_journal.Take(), "Off.construct Under.construct");
    EXPECT_EQ(off->State(), NodeStateEnum::Constructed);
    EXPECT_FALSE(underOff->DesiredActiveInHierarchy());

    Run(NodeTree::SetActiveAsync(off, true));
    EXPECT_EQ(_journal.Take(), "Off.activate Under.activate Off.after-activate Under.after-activate");
    EXPECT_EQ(underOff->State(), NodeStateEnum::Active);

    // Asking again for what is already so calls no hook.
    Run(NodeTree::SetActiveAsync(off, true));
    EXPECT_EQ(_journal.Take(), "");

    // A child that is off is still switched to Inactive with its branch, without its own deactivation hook.
    Run(NodeTree::SetActiveAsync(underOff, false));
    _journal.Take();
    CancellationToken token = off->GetDeactivationCancellationToken();
    Run(NodeTree::SetActiveAsync(off, false));
    EXPECT_EQ(_journal.Take(), "Under.after-deactivate Off.deactivate Off.after-deactivate");
    EXPECT_TRUE(token.IsCancellationRequested());
    Run(NodeTree::SetActiveAsync(off, false));
    EXPECT_EQ(_journal.Take(), "");

    // A token taken while the node is off ends with the activation after next.
    CancellationToken later = off->GetDeactivationCancellationToken();
    Run(NodeTree::SetActiveAsync(off, true));
    EXPECT_FALSE(later.IsCancellationRequested());
    Run(NodeTree::SetActiveAsync(off, false));
    EXPECT_TRUE(later.IsCancellationRequested());
}

TEST_F(NodeTreeTest, AFailingActivationLeavesItsBranchOffAndTheRestOfTheTreeOn) {
    Mitosa::Testing::ExpectLog("Failed to Activate Probe");
    Mitosa::Testing::ExpectLog("B refuses");
    Build([this](ProbeRoot& root) {
        A = &root.Add("A");
        B = &root.Add("B", true, [this](Probe& b) {
            b.ThrowOnActivate = true;
            B1 = &b.Add("B1");
        });
    });
    Start();
    EXPECT_EQ(_journal.Take("after"), "A.after-activate");
    EXPECT_EQ(B->State(), NodeStateEnum::Constructed);
    EXPECT_EQ(B1->State(), NodeStateEnum::Constructed);
    EXPECT_EQ(A->State(), NodeStateEnum::Active);

    // The failure cleared the in-progress flag: the node can be tried again.
    B->ThrowOnActivate = false;
    Run(NodeTree::SetActiveAsync(B, false));
    Run(NodeTree::SetActiveAsync(B, true));
    EXPECT_EQ(B1->State(), NodeStateEnum::Active);
}

TEST_F(NodeTreeTest, ActivationAndDeactivationCanBeRetriedAfterTheyWereCancelledOrThrew) {
    BuildDefault();
    Start();
    _journal.Take();

    // An activation dropped by its owner while it waits.
    Run(NodeTree::SetActiveAsync(B, false));
    B->ActivationGate.emplace();
    {
        Task<> dropped = NodeTree::SetActiveAsync(B, true);
        EXPECT_FALSE(dropped.IsCompleted());
    }
    B->ActivationGate.reset();
    Run(NodeTree::SetActiveAsync(B, false));
    Run(NodeTree::SetActiveAsync(B, true));
    EXPECT_EQ(B->State(), NodeStateEnum::Active);

    // An activation cancelled through its token.
    Run(NodeTree::SetActiveAsync(B, false));
    B->ActivationGate.emplace();
    CancellationSource cancel;
    Task<> cancelled = NodeTree::SetActiveAsync(B, true, cancel.Token());
    cancel.Cancel();
    B->ActivationGate->SetResult();
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_THROW(cancelled.Result(), OperationCanceled);
    B->ActivationGate.reset();
    Run(NodeTree::SetActiveAsync(B, false));
    Run(NodeTree::SetActiveAsync(B, true));
    EXPECT_EQ(B1->State(), NodeStateEnum::Active);

    // A deactivation hook that throws reaches the caller, and the next deactivation runs normally.
    B1->ThrowOnDeactivate = true;
    Task<> failing = NodeTree::SetActiveAsync(B, false);
    EXPECT_THROW(failing.Result(), std::runtime_error);
    B1->ThrowOnDeactivate = false;
    Run(NodeTree::SetActiveAsync(B, true));
    _journal.Take();
    Run(NodeTree::SetActiveAsync(B, false));
    EXPECT_EQ(_journal.Take(), "B1.deactivate B1.after-deactivate B.deactivate B.after-deactivate");

    // A real overlap is still reported.
    Run(NodeTree::SetActiveAsync(B, true));
    B->DeactivationGate.emplace();
    Task<> first = NodeTree::SetActiveAsync(B, false);
    Task<> second = NodeTree::DeactivateBranchInternal(B);
    EXPECT_THROW(second.Result(), std::logic_error);
    B->DeactivationGate->SetResult();
    first.Result();
}

TEST_F(NodeTreeTest, DisposingDetachesTheBranchLastToFirstAndIsSafeFromInsideItsOwnHooks) {
    BuildDefault();
    Start();
    _journal.Take();

    Run(NodeTree::SetActiveAsync(A2, false));
    _journal.Take();
    A->Dispose();
    EXPECT_EQ(_journal.Take(),
              "A1.deactivate A1.after-deactivate A2.after-deactivate A.deactivate "
              "A.after-deactivate");
    EXPECT_EQ(FlatOrder(), "B B1 ");
    EXPECT_EQ(_root->Children().size(), 1U);

    // Destroying a node's children switches them off one at a time, then disposes them.
    Probe* b2 = &B->Add("B2");
    Run(NodeTree::SetActiveAsync(b2, true));
    _journal.Take();
    Run(NodeTree::DestroyChildrenAsync(B));
    EXPECT_EQ(_journal.Take(), "B2.deactivate B2.after-deactivate B1.deactivate B1.after-deactivate");
    EXPECT_TRUE(B->Children().empty());
    EXPECT_EQ(FlatOrder(), "B ");

    // A node that disposes itself in its tick ends the pass there; the next pass ticks the rest.
    B->OnTick = [this] { B->Dispose(); };
    Probe* c = &_root->Add("C");
    Run(NodeTree::SetActiveAsync(c, true));
    _journal.Take();
    _root->UpdatePass(0.1F, 0.1F);
    EXPECT_EQ(_journal.Take("tick"), "B.tick");
    _root->UpdatePass(0.1F, 0.1F);
    EXPECT_EQ(_journal.Take("tick"), "C.tick");
}

TEST_F(NodeTreeTest, ANodeDisposedWhileItsActivationWaitsLivesUntilTheActivationEnds) {
    Build([this](ProbeRoot& root) { A = &root.Add("A", false, [this](Probe& a) { A1 = &a.Add("A1"); }); });
    Start();
    A1->ActivationGate.emplace();
    TaskCompletionSource<> gate = *A1->ActivationGate;
    Task<> activation = NodeTree::SetActiveAsync(A, true);
    A->Dispose();
    EXPECT_TRUE(_root->Children().empty());
    gate.SetResult();  // resumes hooks of detached nodes: they must still exist
    activation.Result();
}

TEST_F(NodeTreeTest, ANodeDisposedWhileItsSwitchOffWaitsLivesUntilItEndsOrTheEngineDoes) {
    Services::Get<FrameScheduler>();
    BuildDefault();
    Start();
    A1->DeactivationGate.emplace();
    TaskCompletionSource<> gate = *A1->DeactivationGate;
    B1->DeactivationGate.emplace();  // never opened: the engine's end drops this switch-off
    A->Dispose();
    B->Dispose();
    EXPECT_TRUE(_root->Children().empty());
    _journal.Take();
    gate.SetResult();
    // The switch-off goes on over the children that are still attached: none, since disposal detached them.
    EXPECT_EQ(_journal.Take(), "A1.after-deactivate A.deactivate A.after-deactivate");
}

TEST_F(NodeTreeTest, ATickThatThrowsEndsThePassAndTheNextPassStartsAgain) {
    BuildDefault();
    Start();
    _journal.Take();
    A1->OnTick = [] { throw std::runtime_error("broken tick"); };
    EXPECT_THROW(_root->UpdatePass(0.1F, 0.1F), std::runtime_error);
    EXPECT_EQ(_journal.Take(), "A.tick A1.tick");
    A1->OnTick = {};
    _root->UpdatePass(0.1F, 0.1F);
    EXPECT_EQ(_journal.Take(), "A.tick A1.tick A2.tick B.tick B1.tick");
}

TEST_F(NodeTreeTest, LookupFindsTheFirstNodeOfExactlyTheClass) {
    BuildDefault();
    Start();
    EXPECT_EQ(_root->GetNodeInChildren<Probe>(), A);
    EXPECT_EQ(_root->GetNodeInChildren<ProbeRoot>(), _root.get());
    EXPECT_EQ(_root->GetNodeInChildren<RootUpdaterNode>(), nullptr);
}

}  // namespace
}  // namespace Mitosa::Core::Probes
