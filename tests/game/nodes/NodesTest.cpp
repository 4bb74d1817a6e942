/*
 * Checks how the game's node classes describe the components they need and how entities turn into
 * nodes. A table-driven test goes through the node classes by name, comparing each component map
 * with the node's fields and trying values in those fields. The engine tests add entities, read
 * the resulting node lists and check that a node's fields hold the entity's own component objects.
 * A further test fills a render node by hand to cover the view it returns, including the cases
 * that give null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "ecs/ClassMap.h"
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/core/NodeList.h"
#include "game/TestDevice.h"
#include "game/common/EntityCreator.h"
#include "game/components/Display.h"
#include "game/components/Position.h"
#include "game/components/Score.h"
#include "game/graphics/HitView.h"
#include "game/nodes/GameNode.h"
#include "game/nodes/PlayingGameNode.h"
#include "game/nodes/RenderNode.h"
#include "game/nodes/ScoreNode.h"
#include "lang/Class.h"

namespace components = com::dravik::zantrovel::components;
namespace nodes = com::dravik::zantrovel::nodes;
using lang::Dynamic;
using lang::make;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Throws instead of returning null, so callers can bind a reference and a wrong name in a table
// shows up in the failure message.
const lang::Class& classNamed(const std::string& dotted) {
    const lang::Class* cls = lang::Class::resolve(dotted);
    if (!cls) {
        throw lang::Error("no class " + dotted);
    }
    return *cls;
}

// The map belongs to the class, so the method is called by name with a null instance and no
// arguments.
lang::Ref<ecs::ClassMap> componentsOf(const lang::Class& nodeClass) {
    return nodeClass.callMethod(nullptr, "_getComponents", {}).as<ecs::ClassMap>();
}

// Copies a node list, in list order, into a vector that tests can count and index. The pointers do
// not own the nodes, so the engine must stay alive, with the matching entities in place, while
// they are used.
template <class NodeT>
std::vector<NodeT*> nodesOf(ecs::core::Engine& engine) {
    std::vector<NodeT*> found;
    auto list = engine.getNodeList(NodeT::staticClass());
    for (ecs::core::Node* node = list->head.get(); node; node = node->next.get()) {
        // The cast is unchecked and relies on the list having been requested for this same node
        // class.
        found.push_back(static_cast<NodeT*>(node));
    }
    return found;
}

} // namespace

// Each node class hands out, by name, one map built once, naming a field per required component;
// a node made without a constructor has every one of those fields null, and they take only
// components of their own class.
TEST(Nodes, ComponentMapsNameTheNodeFields) {
    using Fields = std::vector<std::pair<const char*, const char*>>; // component class, field
    // Field names are written out because they do not always follow from the component:
    // PlayingGameState goes to state, MotionControls to control and SplashScreen to splash.
    const std::pair<const char*, Fields> rows[] = {
        {"AnimationNode", {{"Display", "display"}, {"Animation", "animation"}}},
        {"BackgroundNode", {{"Background", "background"}}},
        {"EnemyCollisionNode",
         {{"Enemy", "enemy"},
          {"Position", "position"},
          {"Motion", "motion"},
          {"Tracking", "tracking"},
          {"Collision", "collision"}}},
        {"GameNode", {{"PlayingGameState", "state"}}},
        {"HitCollisionNode", {{"Hit", "hit"}, {"Position", "position"}, {"Collision", "collision"}}},
        {"KillerControlNode", {{"MotionControls", "control"}, {"Killer", "killer"}, {"Motion", "motion"}}},
        {"KillerNode", {{"Killer", "killer"}, {"Position", "position"}, {"Motion", "motion"}, {"Display", "display"}}},
        {"MovementNode", {{"Position", "position"}, {"Motion", "motion"}}},
        {"ObstacleCollisionNode", {{"Obstacle", "obstacle"}, {"Position", "position"}}},
        {"PlayingGameNode", {{"Game", "game"}, {"PlayingGameState", "state"}}},
        {"RenderNode", {{"Position", "position"}, {"Display", "display"}}},
        {"ScoreNode", {{"Display", "display"}, {"Score", "score"}}},
        {"SplashScreenNode", {{"SplashScreen", "splash"}}},
    };
    // Serves as the component of the wrong class when the other fields are tested.
    const lang::Class& tracking = classNamed("com.dravik.zantrovel.components.Tracking");
    for (const auto& [name, fields] : rows) {
        SCOPED_TRACE(name);
        const lang::Class& nodeClass = classNamed(std::string("com.dravik.zantrovel.nodes.") + name);
        EXPECT_TRUE(nodeClass.isSameOrSubclassOf(ecs::core::Node::staticClass()));
        auto map = componentsOf(nodeClass);
        ASSERT_NE(map, nullptr);
        // Compares the map objects themselves, so a second map with equal content would fail.
        EXPECT_EQ(componentsOf(nodeClass), map);
        // The loop below looks up only the listed components; the size check catches an extra
        // entry in the map.
        EXPECT_EQ(map->size(), fields.size());

        auto node = nodeClass.createEmptyInstance();
        auto* base = static_cast<ecs::core::Node*>(node.get());
        EXPECT_EQ(base->entity, nullptr);
        EXPECT_EQ(base->previous, nullptr);
        EXPECT_EQ(base->next, nullptr);
        for (const auto& [component, field] : fields) {
            SCOPED_TRACE(field);
            const lang::Class& componentClass = classNamed(std::string("com.dravik.zantrovel.components.") + component);
            EXPECT_EQ(map->get(componentClass), Dynamic(field));
            EXPECT_TRUE(nodeClass.getField(*node, field).isNull());

            auto instance = componentClass.createInstance();
            nodeClass.setField(*node, field, instance);
            EXPECT_EQ(nodeClass.getField(*node, field), Dynamic(instance));
            // Tracking is the right class for the tracking field of EnemyCollisionNode, so it
            // cannot serve as the wrong value there.
            if (&componentClass != &tracking) {
                EXPECT_THAT([&] { nodeClass.setField(*node, field, tracking.createInstance()); },
                            ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
            }
            // Null is accepted although a foreign component is refused, so a filled field can be
            // cleared again.
            nodeClass.setField(*node, field, Dynamic());
            EXPECT_TRUE(nodeClass.getField(*node, field).isNull());
        }
    }
}

TEST(Nodes, RenderNodesNeedPositionAndDisplayWhateverElseTheEntityHolds) {
    auto engine = make<ecs::core::Engine>();
    auto panel = make<ecs::core::Entity>();
    // Holds Score, Position and Display, which is enough for both a RenderNode and a ScoreNode;
    // neither is put off by the extra component.
    panel->add(make<components::Score>())
        .add(make<components::Position>(2, 2, 0))
        .add(make<components::Display>(make<com::dravik::zantrovel::graphics::HitView>(4.0)));
    // Has a Display but no Position, so it must stay out of the render list at first.
    auto unplaced = make<ecs::core::Entity>();
    unplaced->add(make<components::Display>(make<com::dravik::zantrovel::graphics::HitView>(4.0)));
    engine->addEntity(panel);
    engine->addEntity(unplaced);

    // The list is first requested after the entities were added, so it has to pick up those
    // already in the engine.
    auto render = nodesOf<nodes::RenderNode>(*engine);
    ASSERT_EQ(render.size(), 1u);
    EXPECT_EQ(render[0]->entity, panel);
    EXPECT_EQ(render[0]->display, panel->get<components::Display>());
    auto score = nodesOf<nodes::ScoreNode>(*engine);
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0]->score, panel->get<components::Score>());

    // The entity is already in the engine, so the added component alone must make it match: the
    // render list grows from 1 to 2.
    unplaced->add(make<components::Position>());
    EXPECT_EQ(nodesOf<nodes::RenderNode>(*engine).size(), 2u);
}

// The view comes back as the very display object the Display holds; a value that is not a
// display object, or none, gives null, as does a node not filled yet.
TEST(Nodes, RenderNodeDisplayObjectIsTheHeldView) {
    auto view = make<com::dravik::zantrovel::graphics::HitView>(4.0);
    nodes::RenderNode node;
    node.display = make<components::Display>(view);
    EXPECT_EQ(node.get_displayObject(), view);
    // Reading the property by name must give the same result as calling its getter directly.
    EXPECT_EQ(nodes::RenderNode::staticClass().getField(node, "displayObject"), Dynamic(view));

    // The Display takes an object that is not a view; the getter then answers null, unlike the
    // typed node fields, which throw on a wrong class.
    node.display->displayObject = make<components::Score>();
    EXPECT_EQ(node.get_displayObject(), nullptr);
    node.display->displayObject = nullptr;
    EXPECT_EQ(node.get_displayObject(), nullptr);

    // Here display itself is null, not just the object inside it, so the getter has to cope with
    // both levels.
    auto unfilled = nodes::RenderNode::staticClass().createEmptyInstance();
    EXPECT_TRUE(nodes::RenderNode::staticClass().getField(*unfilled, "displayObject").isNull());
}

TEST(Nodes, GameEntityHasBothGameNodesOnOneRoundState) {
    // There is no fixture in these tests, so the device is installed here, before the creator
    // builds the game entity.
    gametest::installDevice();
    auto engine = make<ecs::core::Engine>();
    com::dravik::zantrovel::common::EntityCreator creator(engine.get());
    creator.createGame("PLAYING");
    auto playing = nodesOf<nodes::PlayingGameNode>(*engine);
    auto game = nodesOf<nodes::GameNode>(*engine);
    ASSERT_EQ(playing.size(), 1u);
    ASSERT_EQ(game.size(), 1u);
    // GameNode needs only the PlayingGameState and PlayingGameNode needs Game as well, so one
    // entity holding both appears in both lists.
    EXPECT_EQ(playing[0]->entity, game[0]->entity);
    // Must come before the comparison below, since two null states would compare equal and prove
    // nothing.
    ASSERT_NE(game[0]->state, nullptr);
    EXPECT_EQ(playing[0]->state, game[0]->state);
}
