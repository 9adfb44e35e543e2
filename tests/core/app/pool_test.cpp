#include "core/app/pool_node.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"

namespace Mitosa::Core::PoolTest {

class Pellet : public Component {
public:
    REFLECT_CLASS(Pellet, (Component), (), (), ())
};

class PoolTest : public testing::Test {
protected:
    // The budget is measured on the machine's clock: here it never runs out unless a test gives a clock of its own.
    PoolTest() {
        _node->ElapsedMilliseconds = [] { return 0.0; };
    }

    std::shared_ptr<PoolSettings<Pellet>> Settings(int initial, int minimal) {
        auto settings = std::make_shared<PoolSettings<Pellet>>();
        settings->Template = _template;
        settings->RootTransform = _parent;
        settings->InitialSize = initial;
        settings->MinimalSize = minimal;
        return settings;
    }

    /// One step of the pool node's maintenance.
    void Frame() { _node->Tick(0.02F, 0.02F); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
    SceneObject& _templateObject = []() -> SceneObject& {
        auto object = std::make_unique<SceneObject>("Pellet");
        object->AddComponent<Pellet>();
        object->SetActive(false);
        return World::Current().Add(std::move(object));
    }();
    Handle<Pellet> _template = _templateObject.GetComponent<Pellet>();
    Handle<SceneObject> _parent = &World::Current().Add(std::make_unique<SceneObject>("Pool"));
    NodeOwner<PoolNode> _node = MakeNode<PoolNode>();
};

TEST_F(PoolTest, APoolHandsOutCopiesAndTakesThemBack) {
    std::unique_ptr<Pool<Pellet>> pool = _node->CreatePool(Settings(2, 2));
    EXPECT_EQ(pool->CurrentSize(), 2);
    EXPECT_EQ(_parent->ChildCount(), 2U);

    Pellet* first = pool->Get(true);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_NE(&first->Owner(), &_templateObject);
    Pellet* second = pool->Get(false);
    Pellet* made = pool->Get(false);  // an empty pool makes one at once
    EXPECT_EQ(pool->CurrentSize(), 0);
    EXPECT_EQ(pool->GeneratedOverall(), 3);
    pool->Return(first);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(pool->CurrentSize(), 1);

    // Disposing destroys the idle objects only; the ones handed out live on, and the pool refuses further use.
    Handle<Pellet> out = second;
    Handle<Pellet> idle = first;
    pool->Dispose();
    _engine.Step(0.02);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out);
    EXPECT_TRUE(Handle<Pellet>(made));
    EXPECT_EQ(_node->PoolCount(), 0U);
    EXPECT_THROW(pool->Get(false), PoolDisposed);
    EXPECT_THROW(pool->Return(second), PoolDisposed);
    pool.reset();
}

TEST_F(PoolTest, MaintenanceTopsUpOneObjectPerPoolPerPassWithinItsBudget) {
    double clock = 0;
    _node->ElapsedMilliseconds = [&] { return clock += 10; };  // every object overruns the budget
    auto a = _node->CreatePool(Settings(0, 2));
    auto b = _node->CreatePool(Settings(0, 2));
    auto c = _node->CreatePool(Settings(3, 2));

    Frame();  // the first frame only starts the routine
    EXPECT_EQ(a->CurrentSize() + b->CurrentSize(), 0);
    Frame();
    EXPECT_EQ(a->CurrentSize(), 1);
    EXPECT_EQ(b->CurrentSize(), 0);

    // The pass goes on where it stopped, even though a pool before that place went away meanwhile.
    a->Dispose();
    Frame();
    EXPECT_EQ(b->CurrentSize(), 1);
    Frame();  // c is above its minimum and costs nothing; the pass ends
    EXPECT_EQ(c->CurrentSize(), 3);
    Frame();
    EXPECT_EQ(b->CurrentSize(), 2);
    Frame();
    Frame();
    EXPECT_EQ(b->CurrentSize(), 2);
    EXPECT_EQ(c->CurrentSize(), 3);
}

TEST(PoolBudget, TheWindowIsAShareOfAFrameAtTheTargetRateWithinThirtyToOneHundredTwenty) {
    using P = PoolNode::Priority;
    EXPECT_FLOAT_EQ(PoolNode::WindowFor(60, P::Medium), 1000.0F / 60 / 5);
    EXPECT_FLOAT_EQ(PoolNode::WindowFor(-1, P::Medium), 1000.0F / 30 / 5);
    EXPECT_FLOAT_EQ(PoolNode::WindowFor(200, P::Medium), 1000.0F / 120 / 5);
    EXPECT_FLOAT_EQ(PoolNode::WindowFor(60, P::Lowest), 1000.0F / 60 / 8);
    EXPECT_FLOAT_EQ(PoolNode::WindowFor(60, P::Insane), 1000.0F / 60 / 2);
    EXPECT_THROW(PoolNode::WindowFor(60, static_cast<P>(9)), std::out_of_range);
}

}  // namespace Mitosa::Core::PoolTest
