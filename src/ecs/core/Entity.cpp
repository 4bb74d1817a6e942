#include "ecs/core/Entity.h"

#include "lang/Error.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"

namespace ecs::core {

int32_t Entity::nameCount = 0;

Entity::Entity(std::string name) {
    if (name.empty()) {
        ++nameCount;
        name = "_entity" + std::to_string(nameCount);
    }
    set_name(std::move(name));
}

Entity::~Entity() {
    lang::releaseChain(next);
}

std::string Entity::set_name(std::string value) {
    if (value != m_name) {
        auto self = lang::keepAlive(this);
        std::string previousName = std::move(m_name);
        m_name = value;
        nameChanged.dispatch(this, previousName);
    }
    return value;
}

Entity& Entity::add(const lang::Ref<lang::Object>& component) {
    if (!component) {
        throw lang::Error("Entity " + m_name + ": a null component needs its class to be added");
    }
    return add(component, component->getClass());
}

Entity& Entity::add(const lang::Ref<lang::Object>& component, const lang::Class& componentClass) {
    auto self = lang::keepAlive(this);
    // A removal listener may put another component of the class on: that one leaves announced too.
    while (components.exists(componentClass)) {
        remove(componentClass);
    }
    components.set(componentClass, lang::Dynamic(component));
    componentAdded.dispatch(this, componentClass);
    return *this;
}

lang::Ref<lang::Object> Entity::remove(const lang::Class& componentClass) {
    const lang::Dynamic* held = components.find(componentClass);
    if (!held) {
        return nullptr;
    }
    auto self = lang::keepAlive(this);
    lang::Ref<lang::Object> component(held->asObject());
    components.remove(componentClass);
    componentRemoved.dispatch(this, componentClass);
    return component;
}

lang::Ref<lang::Object> Entity::get(const lang::Class& componentClass) const {
    const lang::Dynamic* held = components.find(componentClass);
    return held ? lang::Ref<lang::Object>(held->asObject()) : nullptr;
}

std::vector<lang::Ref<lang::Object>> Entity::getAll() const {
    std::vector<lang::Ref<lang::Object>> all;
    all.reserve(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        all.emplace_back(components.entryAt(i).value.asObject());
    }
    return all;
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::Entity, "ecs.core.Entity", lang::Object, [](auto& c) {
    c.constructor()
        .template property<&ecs::core::Entity::get_name>("name")
        .template method<&ecs::core::Entity::set_name>("set_name");
})
