// The tree and transforms: z order and ties, refused additions, geometry (anchor, scale,
// rotation clockwise, bounding box, space conversion), enter/exit and acting on removed nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"

namespace eng::test {
namespace {

// Joins the child names in the order children() yields them, so with one-letter names the returned
// string reads directly as the sibling order.
std::string namesOf(const Node& parent) {
    std::string s;
    for (auto& c : parent.children()) s += c->name();
    return s;
}

Ref<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

TEST(NodeTree, ZOrderSortsChildrenAndTiesKeepInsertionOrder) {
    auto p = Node::create();
    p->addChild(named("a"), 1);
    p->addChild(named("b"), 0);
    p->addChild(named("c"), 1);
    p->addChild(named("d"), -1);
    p->addChild(named("e"), 0);
    // Lowest z first: d at -1, then b and e at 0, then a and c at 1, each pair in the order it was
    // added.
    EXPECT_EQ(namesOf(*p), "dbeac");
    // Re-ordering puts the node after siblings that already have that z.
    p->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(namesOf(*p), "deacb");
    // The tie rule holds for a downward move too: c lands after d, which already has z -1, and not
    // at the very front.
    p->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(namesOf(*p), "dceab");
}

TEST(NodeTree, RefusesSecondParentsAndCycles) {
    auto a = named("a"), b = named("b"), c = named("c");
    a->addChild(b);
    b->addChild(c);
    // a is already c's grandparent through b, so accepting this would close a loop and leave the
    // tree without a root.
    c->addChild(a);  // a cycle
    a->addChild(a);  // itself
    auto other = Node::create();
    other->addChild(c);  // already has a parent
    a->addChild(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_TRUE(other->children().empty());
    // Only b counts: neither the self-addition nor the null one may leave an entry behind.
    EXPECT_EQ(a->childrenCount(), 1u);
}

TEST(NodeTree, RemovingTwiceOrFromTheWrongParentDoesNothing) {
    auto p = Node::create(), q = Node::create();
    auto c = named("c");
    p->addChild(c);
    // q never held c, so the call must leave c's link to p intact and not simply clear the child's
    // parent.
    q->removeChild(c.get());
    EXPECT_EQ(c->parent(), p.get());
    c->removeFromParent();
    c->removeFromParent();
    p->removeChild(c.get());
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(p->children().empty());
}

// Cases fill this by position, so the field order must match the initialisers in the Cases list
// below.
struct GeometryCase {
    const char* what;
    Size size;
    Vec2 anchor, position;
    float scaleX, scaleY, rotation;
    Rect box;  // expected bounding box in the parent
    // googletest finds this friend by argument-dependent lookup and prints the label for a failing
    // case instead of the raw bytes of the struct.
    friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.what; }
};

class NodeGeometry : public testing::TestWithParam<GeometryCase> {};

// The anchor is the point of the content that lands on the position, and scaling happens about it.
// For the bottom-centre case the left edge is 375 - 0.5 * 100 * 2 = 275, the bottom stays at 670
// and the size doubles to 200 x 100.
TEST_P(NodeGeometry, BoundingBoxInParentCoordinates) {
    const GeometryCase& c = GetParam();
    auto n = Node::create();
    n->setContentSize(c.size);
    n->setAnchorPoint(c.anchor);
    n->setPosition(c.position);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    const Rect b = n->boundingBox();
    EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.what;
    EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.what;
    EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.what;
    EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.what;
}

// With y pointing up, a clockwise quarter turn sends the 100-wide side down and the 50-high side
// right, giving x 0..50 and y -100..0. A negative scale moves the box to the other side of the
// anchor, but its width stays positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometry,
    testing::Values(
        GeometryCase{"anchor 0,0", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        GeometryCase{"centred", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {-40, -5, 100, 50}},
        GeometryCase{"bottom centre, scale 2",
                     {100, 50},
                     {0.5f, 0},
                     {375, 670},
                     2,
                     2,
                     0,
                     {275, 670, 200, 100}},
        GeometryCase{"scale x only", {100, 50}, {1, 1}, {0, 0}, 3, 1, 0, {-300, -50, 300, 50}},
        GeometryCase{"90 clockwise about the bottom-left",
                     {100, 50},
                     {0, 0},
                     {0, 0},
                     1,
                     1,
                     90,
                     {0, -100, 50, 100}},
        GeometryCase{"mirrored by a negative scale",
                     {100, 50},
                     {0, 0},
                     {0, 0},
                     -1,
                     1,
                     0,
                     {-100, 0, 100, 50}}));

TEST(NodeTransform, RotationIsClockwiseAndSpacesConvertBothWays) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setRotation(90);
    parent->addChild(child);
    // The child's local x axis points down after a clockwise quarter turn, then doubled.
    const Vec2 w = child->convertToWorldSpace({10, 0});
    // (10, 0) turns into (0, -10), the parent's scale makes it (0, -20), and the parent's position
    // brings it to (100, 180).
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 180, 1e-3);
    const Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

class NodeLifecycle : public EngineTest {};

// Appends to a string it doesn't own, so the log must outlive every Recorder; the test declares it
// before the nodes for that reason.
struct Recorder : Node {
    std::string* log;
    explicit Recorder(std::string* l) : log(l) {}
    void onEnter() override {
        Node::onEnter();
        *log += "+" + name();
    }
    // Logs before calling the base, the reverse of onEnter, so a parent's entry comes ahead of
    // those of the children that the base call takes out.
    void onExit() override {
        *log += "-" + name();
        Node::onExit();
    }
};

TEST_F(NodeLifecycle, EnterAndExitFollowTheRunningScene) {
    std::string log;
    auto a = std::make_shared<Recorder>(&log);
    a->setName("a");
    auto b = std::make_shared<Recorder>(&log);
    b->setName("b");
    a->addChild(b);
    // Having a parent is not enough to run: a itself is not in the running scene yet.
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_EQ(log, "+b+a");  // the base onEnter enters the children first
    EXPECT_TRUE(b->isRunning());
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, "-a-b");
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeLifecycle, LayerTakesTheVisibleSizeWhenItHasNone) {
    auto layer = Layer::create();
    auto sized = Layer::create({10, 20});
    scene->addChild(layer);
    scene->addChild(sized);
    EXPECT_EQ(layer->contentSize(), director().visibleSize());
    EXPECT_EQ(sized->contentSize(), (Size{10, 20}));
}

// Both refused callbacks share one counter with the accepted one. A final count of 1 therefore
// shows that the earlier action and timer were dropped, not kept back until the node was added
// again.
TEST_F(NodeLifecycle, RemovedNodeRefusesActionsAndTimersUntilAddedAgain) {
    auto n = Node::create();
    scene->addChild(n);
    n->removeFromParent();
    int moved = 0;
    n->runAction(CallFunc::create([&] { ++moved; }));
    n->schedule("t", [&](float) { ++moved; });
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("t"));
    scene->addChild(n);
    n->runAction(CallFunc::create([&] { ++moved; }));
    frames(2);
    EXPECT_EQ(moved, 1);
}

// Unlike a removed node, one that has never entered accepts an action and holds it. The 30 frames
// before entry must not use up its time: 30 frames after entry the node is halfway through the
// 60-unit move.
TEST_F(NodeLifecycle, ActionsWaitForTheNodeToEnterAndStopWhenItIsRemoved) {
    auto n = Node::create();
    auto move = n->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(n->position().x, 0);  // not in the running scene yet
    scene->addChild(n);
    frames(30);
    EXPECT_NEAR(n->position().x, 30, 0.5);
    n->removeFromParent();
    // Removal ends the action midway, so isDone() here means it will not continue, not that the
    // full distance was covered.
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(move->target(), nullptr);
}

TEST_F(NodeLifecycle, DestroyedNodeLeavesNoActionPointingAtIt) {
    Ref<Action> a;
    {
        auto n = Node::create();
        // The outer reference keeps the action alive past the block, where the node dies without
        // having entered a scene; its target must then read null and not dangle.
        a = n->runAction(MoveBy::create(10, {1, 1}));
        EXPECT_EQ(a->target(), n.get());
    }
    EXPECT_EQ(a->target(), nullptr);
    // Finished actions let go of their node as well.
    auto n = Node::create();
    scene->addChild(n);
    auto quick = n->runAction(MoveBy::create(0.05f, {1, 1}));
    frames(5);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(quick->target(), nullptr);
}

TEST_F(NodeLifecycle, SceneLeavingStepsInsideOnExitAreSafe) {
    // The game's scenes stop everything and drop their children from their own onExit.
    struct Leaving : Node {
        // Children go before the base onExit runs, so the base has to cope with a child list that
        // was emptied during the exit.
        void onExit() override {
            unscheduleAll();
            stopAllActions();
            removeAllChildren();
            Node::onExit();
        }
    };
    auto layer = std::make_shared<Leaving>();
    auto kid = Node::create();
    // A weak reference, together with the reset of kid below, leaves the test no ownership of the
    // child. It can only expire if the layer, and the action still running on it, let go as well.
    WeakRef<Node> child = kid;
    layer->addChild(kid);
    kid->runAction(MoveBy::create(5, {1, 0}));
    kid.reset();
    layer->schedule(
        "tick", [](float) {}, 1);
    scene->addChild(layer);
    auto next = Scene::create();
    director().replaceScene(next);
    // The checks wait for one frame, so they don't depend on the scene change happening inside
    // replaceScene itself.
    frames(1);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(child.expired());
    EXPECT_FALSE(layer->isRunning());
}

TEST(NodeIntrospection, FindAndDescribe) {
    auto root = named("root");
    auto a = named("a");
    auto b = named("b");
    b->setTag(7);
    root->addChild(a);
    a->addChild(b);
    EXPECT_EQ(root->findByName("b"), b.get());
    EXPECT_EQ(root->findByName("zzz"), nullptr);
    int visited = 0;
    root->forEachDescendant([&](Node&) { ++visited; });
    // a and b: the walk goes below direct children and leaves out the root it starts from.
    EXPECT_EQ(visited, 2);
    EXPECT_NE(b->describe().find("tag=7"), std::string::npos);
    // b sits two levels below the root, so the four leading spaces check that the dump indents by
    // depth.
    EXPECT_NE(root->dumpTree().find("    Node name=\"b\""), std::string::npos);
}

}  // namespace
}  // namespace eng::test
