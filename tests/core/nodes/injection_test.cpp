/*
 * Builds small node trees whose builders run in OnConstruct, starts them through
 * NodeTree::InitNodes, and checks what injected fields and Resolve calls receive. Services reach a
 * branch either through RegisterInChildren or through a facade that calls RegisterInParent while
 * it is constructed. The tests cover which registration wins, how far a facade is seen, a facade
 * added too late, and the exact texts of failed starts. Nodes are owned by their tree, so the raw
 * pointers the builders capture are good while that tree lives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/nodes/container.h"
#include "core/nodes/facade_node.h"
#include "core/nodes/node_tree.h"
#include "engine/base/services.h"
#include "support/log_watch.h"

// A named namespace: type names in the messages below are read without an anonymous one.
namespace Mitosa::Core::InjectionTest {

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
    REFLECT_INTERFACE(IClock)
};

struct ILedger {
    virtual ~ILedger() = default;
    virtual std::string Owner() const = 0;
    REFLECT_INTERFACE(ILedger)
};

/// Two bases, so that each interface sits at its own address inside the object.
class Bank : public IClock, public ILedger {
public:
    // The owner's name tells two banks apart in the checks: a ledger that answers "child" came
    // from the nearer registration.
    explicit Bank(std::string owner) : _owner(std::move(owner)) {}
    int Now() const override { return 7; }
    std::string Owner() const override { return _owner; }

private:
    std::string _owner;
};

/// A node built by a function, with an injected field in a base and one in its own class.
class Plain : public Node {
public:
    using Builder = std::function<void(Plain&)>;
    explicit Plain(Builder build = {}) : _build(std::move(build)) {}
    Plain& Add(Builder build = {}) {
        // The reference is taken before the pointer is moved into the tree. The node stays at its
        // heap address, so the reference outlives the move.
        auto child = std::make_unique<Plain>(std::move(build));
        Plain& result = *child;
        AddNode(std::move(child));
        return result;
    }

protected:
    void OnConstruct() override {
        // Calling an empty std::function throws std::bad_function_call, so a node without a
        // builder must skip the call.
        if (_build) _build(*this);
    }

private:
    Builder _build;
    REFLECT_INJECTABLE(Plain, (Node), (), (), ())
};

class Consumer : public Plain {
public:
    Injected<ILedger> Ledger;
    REFLECT_INJECTABLE(Consumer, (Plain), (Ledger), (), ())
};

// Ledger is described by Consumer and Clock here, so filling both fields means following the
// described base as well as this class.
class ClockedConsumer : public Consumer {
public:
    Injected<IClock> Clock;
    std::string Order;

    REFLECT_INJECTABLE(ClockedConsumer, (Consumer), (Clock), (), ())
};

/// Offers a ledger to its parent's branch, or forgets to.
class LedgerNode : public FacadeNode<ILedger> {
public:
    explicit LedgerNode(ILedger* ledger, std::function<void(LedgerNode&)> build = {})
        : _ledger(ledger), _build(std::move(build)) {}

protected:
    void OnConstruct() override {
        // With a null ledger nothing is registered, which makes the start fail with the text about
        // an unregistered facade.
        if (_ledger) RegisterInParent(_ledger);
        if (_build) _build(*this);
    }

private:
    // Not owned: the bank must outlive the node.
    ILedger* _ledger;
    std::function<void(LedgerNode&)> _build;
    REFLECT_INJECTABLE(LedgerNode, (FacadeNode<ILedger>), (), (), ())
};

/// Forgets to describe itself, so its fields would go unseen.
class Forgetful : public Consumer {};

class InjectionTest : public testing::Test {
protected:
    // The build function has already run when this returns, so pointers it captured are set.
    // Result() rethrows a failed start into the test.
    void Start(Plain::Builder build) {
        _root = MakeNode<Plain>(std::move(build));
        Task<> start = NodeTree::InitNodes(_root.get());
        start.Result();
    }

    // Members are destroyed in reverse order: the tree goes first, while the banks its nodes point
    // to and the engine still exist.
    Services _engine;
    Bank _rootBank{"root"};
    Bank _childBank{"child"};
    NodeOwner<Plain> _root;
};

// The tree is root{nearRoot, branch{deep, clocked}}, with ledgers registered at both root and
// branch.
TEST_F(InjectionTest, TheNearestRegistrationWinsAndServicesKeepTheAddressOfTheirType) {
    Consumer* nearRoot = nullptr;
    Consumer* deep = nullptr;
    ClockedConsumer* clocked = nullptr;
    Start([&](Plain& root) {
        // One Bank pointer serves two interfaces. Each needs its own conversion, because the
        // ILedger part does not start where the IClock part does.
        root.RegisterInChildren<IClock, ILedger>(&_rootBank);
        auto first = std::make_unique<Consumer>();
        nearRoot = first.get();
        root.AddNode(std::move(first));
        root.Add([&](Plain& branch) {
            // Two ledgers in one container: the first registered is the one injected, so deep gets
            // "child". The second repeats the bank already registered at the root.
            branch.RegisterInChildren<ILedger>(&_childBank);
            branch.RegisterInChildren<ILedger>(&_rootBank);
            auto inner = std::make_unique<Consumer>();
            deep = inner.get();
            branch.AddNode(std::move(inner));
            auto both = std::make_unique<ClockedConsumer>();
            clocked = both.get();
            branch.AddNode(std::move(both));
        });
    });
    // Compares addresses, not just answers: the cast gives the ILedger part of the bank, which the
    // injected pointer must equal.
    EXPECT_EQ(nearRoot->Ledger.Get(), static_cast<ILedger*>(&_rootBank));
    EXPECT_EQ(nearRoot->Ledger->Owner(), "root");
    EXPECT_EQ(deep->Ledger->Owner(), "child");
    EXPECT_EQ(clocked->Clock->Now(), 7);
    EXPECT_EQ(clocked->Ledger->Owner(), "child");

    // Every registration of the chain, the nearest container's first, each object once.
    const auto all = deep->GetContainer()->ResolveAll<ILedger>(deep->InjectType());
    // The chain holds child and root from the branch, then root again from the top: three
    // registrations, two objects.
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]->Owner(), "child");
    EXPECT_EQ(all[1]->Owner(), "root");
    // The branch registers no clock, so the lookup goes on to the root's container.
    EXPECT_EQ(deep->Resolve<IClock>(), static_cast<IClock*>(&_rootBank));
}

// The tree is root{parent{facade, sibling, cousin{nephew}}, uncle}. The ledger reaches the parent
// itself and everything below it, but neither the uncle beside it nor the root above.
TEST_F(InjectionTest, AFacadeIsSeenInItsParentsBranchOnly) {
    Plain* parent = nullptr;
    Consumer* sibling = nullptr;
    Consumer* nephew = nullptr;
    Plain* uncle = nullptr;
    Start([&](Plain& root) {
        parent = &root.Add([&](Plain& p) {
            p.AddNode(std::make_unique<LedgerNode>(&_childBank));
            auto near = std::make_unique<Consumer>();
            sibling = near.get();
            p.AddNode(std::move(near));
            p.Add([&](Plain& cousin) {
                auto far = std::make_unique<Consumer>();
                nephew = far.get();
                cousin.AddNode(std::move(far));
            });
        });
        uncle = &root.Add();
    });
    EXPECT_EQ(sibling->Ledger->Owner(), "child");
    EXPECT_EQ(nephew->Ledger->Owner(), "child");
    EXPECT_EQ(parent->Resolve<ILedger>(), static_cast<ILedger*>(&_childBank));
    EXPECT_THROW(uncle->Resolve<ILedger>(), std::runtime_error);
    EXPECT_THROW(_root->Resolve<ILedger>(), std::runtime_error);
}

TEST_F(InjectionTest, AFacadeAddedAfterTheTreeWasBuiltIsReportedAndNeverOffered) {
    // The expected message is announced before the late AddNode that provokes it.
    Testing::ExpectLog(
        "You are trying to use dynamic creation of 'LedgerNode: FacadeNode<>' in Plain.OnActivate() state. Facades "
        "creation via AddNode() only allowed in OnConstruct() !");
    Plain* late = nullptr;
    Start([&](Plain& root) { late = &root.Add(); });
    late->AddNode(std::make_unique<LedgerNode>(&_childBank));
    // Ownership went into the tree with the move, so the new node is fetched back as the last
    // child.
    Node* facade = late->Children().back();
    Task<> activation = NodeTree::SetActiveAsync(facade, true);
    activation.Result();
    EXPECT_EQ(facade->State(), NodeStateEnum::Active);
    // The late facade does become active, yet its parent's container has no ledger. Find reports
    // that with null, where Resolve throws.
    EXPECT_EQ(late->GetContainer()->Find(late->InjectType(), typeid(ILedger)), nullptr);
}

TEST_F(InjectionTest, StartUpFailsWithAClearTextWhenAServiceOrFacadeIsMissing) {
    struct Case {
        std::string Name;
        Plain::Builder Build;
        std::string Text;
    };
    const std::string consumer = std::string(TypeInfo::Of<Consumer>().FullName());
    const Case cases[] = {
        {"missing service", [](Plain& root) { root.AddNode(std::make_unique<Consumer>()); },
         "Service ILedger not found for requester '" + consumer + "' in '" + consumer + "' node container"},
        {"facade never named", [](Plain& root) { root.AddNode(std::make_unique<LedgerNode>(nullptr)); },
         "Facade of node LedgerNode is not registered. Use ILedger(facade)"},
        {"resolving while constructing",
         [](Plain& root) {
             // The builder runs inside OnConstruct, so Resolve throws before the null ledger can
             // be reported as a missing registration.
             root.AddNode(std::make_unique<LedgerNode>(nullptr, [](LedgerNode& n) { n.Resolve<IClock>(); }));
         },
         "Tree construction is not completed."},
        {"undescribed class",
         [this](Plain& root) {
             // A ledger is on offer, so the missing description is the only reason left for this
             // start to fail.
             root.RegisterInChildren<ILedger>(&_rootBank);
             root.AddNode(std::make_unique<Forgetful>());
         },
         "Mitosa::Core::InjectionTest::Forgetful does not describe itself with "
         "REFLECT_INJECTABLE"},
    };
    for (const Case& test : cases) {
        auto root = MakeNode<Plain>(test.Build);
        Task<> start = NodeTree::InitNodes(root.get());
        // Checked first because a start that succeeded would throw nothing below, and the case
        // would pass without comparing any text.
        ASSERT_TRUE(start.IsFaulted()) << test.Name;
        try {
            start.Result();
        } catch (const std::exception& error) {
            if (!test.Text.empty()) EXPECT_EQ(error.what(), test.Text) << test.Name;
        }
    }
}

}  // namespace Mitosa::Core::InjectionTest
