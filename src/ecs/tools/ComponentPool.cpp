/*
 * Keeps spare components in a map from run-time class to a stack, each stack wrapped in an object
 * so that a map value can hold it. Taking and giving back both go through getPool, which makes a
 * missing stack on first use, while empty swaps in a fresh map.
 */
#include "ecs/tools/ComponentPool.h"

namespace ecs::tools {

namespace {

// A pool as a value of the class map.
class PoolHolder final : public lang::Object {
public:
    ComponentPool::Pool instances;
};

} // namespace

lang::Ref<ClassMap> ComponentPool::pools = lang::make<ClassMap>();

// The reference points into a holder owned by the map, so don't keep it across empty().
ComponentPool::Pool& ComponentPool::getPool(const lang::Class& componentClass) {
    if (const lang::Dynamic* found = pools->find(componentClass)) {
        return static_cast<PoolHolder*>(found->asObject())->instances;
    }
    auto holder = lang::make<PoolHolder>();
    pools->set(componentClass, lang::Dynamic(holder));
    return holder->instances;
}

lang::Ref<lang::Object> ComponentPool::get(const lang::Class& componentClass) {
    Pool& pool = getPool(componentClass);
    if (!pool.empty()) {
        // Last in, first out: after dispose(a) and dispose(b), get returns b, then a, then a new
        // instance.
        lang::Ref<lang::Object> component = std::move(pool.back());
        pool.pop_back();
        return component;
    }
    return componentClass.createInstance();
}

void ComponentPool::dispose(const lang::Ref<lang::Object>& component) {
    if (!component) {
        return;
    }
    // Duplicates are not looked for: an instance given back twice would be handed out twice.
    getPool(component->getClass()).push_back(component);
}

void ComponentPool::empty() {
    pools = lang::make<ClassMap>();
}

} // namespace ecs::tools

LANG_REGISTER(ecs::tools::ComponentPool, "ecs.tools.ComponentPool", lang::Object, [](auto& c) {
    using ecs::tools::ComponentPool;
    c.template staticField<&ComponentPool::pools>("pools")
        .template staticMethod<&ComponentPool::getPool>("getPool")
        .template staticMethod<&ComponentPool::get>("get")
        .template staticMethod<&ComponentPool::dispose>("dispose")
        .template staticMethod<&ComponentPool::empty>("empty");
})
