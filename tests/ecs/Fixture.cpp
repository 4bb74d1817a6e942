/*
 * Builds the component maps of the node fixtures and registers the fixture classes by name, so
 * that they can be created and their fields reached through the class system. A component map
 * leads from a component class to the name of the node field for it, the same name under which
 * that field is registered further down. Each map is built on the first call and shared
 * afterwards; LateNode instead returns a map assigned from outside.
 */
#include "ecs/Fixture.h"

namespace fixture {

namespace {

// Each pair is a class pointer and a field name; the fold below sets them in argument order, so a
// class given twice would keep its last name.
template <class... Pairs>
lang::Ref<ecs::ClassMap> componentMap(const Pairs&... pairs) {
    auto map = lang::make<ecs::ClassMap>();
    (map->set(*pairs.first, lang::Dynamic(pairs.second)), ...);
    return map;
}

} // namespace

lang::Ref<ecs::ClassMap> MoveNode::_getComponents() {
    // A local static is built at the first call and not at program start, so the component classes
    // are not needed before then. Callers all receive the same map, and a change made through one
    // reference is seen by the rest.
    static lang::Ref<ecs::ClassMap> map =
        componentMap(std::pair{&Position::staticClass(), "position"}, std::pair{&Motion::staticClass(), "motion"});
    return map;
}

lang::Ref<ecs::ClassMap> PlaceNode::_getComponents() {
    static lang::Ref<ecs::ClassMap> map = componentMap(std::pair{&Position::staticClass(), "position"});
    return map;
}

lang::Ref<ecs::ClassMap> HealthNode::_getComponents() {
    static lang::Ref<ecs::ClassMap> map = componentMap(std::pair{&Health::staticClass(), "health"});
    return map;
}

lang::Ref<ecs::ClassMap> AnyNode::_getComponents() {
    // An empty map, which is not the same as BareNode, where the method itself is absent.
    static lang::Ref<ecs::ClassMap> map = lang::make<ecs::ClassMap>();
    return map;
}

} // namespace fixture

LANG_REGISTER(fixture::Position, "fixture.Position", lang::Object, [](auto& c) {
    c.constructor().template field<&fixture::Position::x>("x").template field<&fixture::Position::y>("y");
})
LANG_REGISTER(fixture::Motion, "fixture.Motion", lang::Object,
              [](auto& c) { c.constructor().template field<&fixture::Motion::speed>("speed"); })
LANG_REGISTER(fixture::Health, "fixture.Health", lang::Object,
              [](auto& c) { c.constructor().template field<&fixture::Health::value>("value"); })
LANG_REGISTER(fixture::FastMotion, "fixture.FastMotion", fixture::Motion, [](auto& c) { c.constructor(); })
LANG_REGISTER(fixture::MoveNode, "fixture.MoveNode", ecs::core::Node, [](auto& c) {
    // The field names repeat the strings in the component map above; rename them together.
    c.constructor()
        .template field<&fixture::MoveNode::position>("position")
        .template field<&fixture::MoveNode::motion>("motion")
        .template staticMethod<&fixture::MoveNode::_getComponents>("_getComponents");
})
LANG_REGISTER(fixture::PlaceNode, "fixture.PlaceNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&fixture::PlaceNode::position>("position")
        .template staticMethod<&fixture::PlaceNode::_getComponents>("_getComponents");
})
LANG_REGISTER(fixture::HealthNode, "fixture.HealthNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&fixture::HealthNode::health>("health")
        .template staticMethod<&fixture::HealthNode::_getComponents>("_getComponents");
})
LANG_REGISTER(fixture::AnyNode, "fixture.AnyNode", ecs::core::Node, [](auto& c) {
    c.constructor().template staticMethod<&fixture::AnyNode::_getComponents>("_getComponents");
})
LANG_REGISTER(fixture::BareNode, "fixture.BareNode", ecs::core::Node, [](auto& c) { c.constructor(); })
lang::Ref<ecs::ClassMap> fixture::LateNode::components;

// The map behind _getComponents starts out null and stays so until a test assigns it, so a test
// has to set it before the class is used with a map.
LANG_REGISTER(fixture::LateNode, "fixture.LateNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&fixture::LateNode::position>("position")
        .template field<&fixture::LateNode::motion>("motion")
        .template staticMethod<&fixture::LateNode::_getComponents>("_getComponents");
})
LANG_REGISTER(fixture::KeyNode, "fixture.KeyNode", ecs::core::Node, [](auto& c) { c.constructor(); })
