/*
 * Switches an entity between named sets of components. States are stored by name, and changeState
 * compares the providers of the current and the new state, takes off what the new one lacks or
 * provides differently, then puts on the rest. Components whose providers have equal identifiers
 * stay on the entity untouched.
 */
#include "ecs/fsm/EntityStateMachine.h"

#include "lang/Error.h"
#include "lang/Ref.h"

namespace ecs::fsm {

namespace {

IComponentProvider* providerOf(const lang::Dynamic& value) {
    return static_cast<IComponentProvider*>(value.asObject());
}

} // namespace

EntityStateMachine::EntityStateMachine(core::Entity* entity)
    : entity(entity) {}

lang::Ref<EntityStateMachine> EntityStateMachine::addState(const std::string& name, lang::Ref<EntityState> state) {
    // Replacing the state that is current changes nothing on the entity: currentState keeps its
    // own reference to the old one until the next changeState.
    states[name] = std::move(state);
    return lang::Ref<EntityStateMachine>(this);
}

lang::Ref<EntityState> EntityStateMachine::createState(const std::string& name) {
    auto state = lang::make<EntityState>();
    states[name] = state;
    return state;
}

void EntityStateMachine::changeState(const std::string& name) {
    auto found = states.find(name);
    if (found == states.end()) {
        // Thrown before anything is touched, so the entity and currentState stay as they were.
        throw lang::Error("Entity state " + name + " doesn't exist");
    }
    lang::Ref<EntityState> newState = found->second;
    // Entering the current state again does nothing, so providers added to it since it was entered
    // are not applied this way.
    if (newState == currentState) {
        return;
    }
    auto self = lang::keepAlive(this); // the entity's listeners may drop the last reference to the machine
    ClassMap toAdd;
    const ClassMap* additions = &newState->providers;
    if (currentState) {
        // A copy, because classes that need no change are struck from it below and the state must
        // keep its full provider map for later switches.
        toAdd = newState->providers;
        additions = &toAdd;
        // Keeps the old state, and so the map being walked, alive even if a listener replaces
        // currentState.
        lang::Ref<EntityState> oldState = currentState;
        const ClassMap& current = oldState->providers;
        for (size_t i = 0; i < current.size(); ++i) {
            const lang::Class& type = *current.entryAt(i).key;
            lang::Ref<IComponentProvider> oldProvider(providerOf(current.entryAt(i).value));
            if (const lang::Dynamic* other = toAdd.find(type)) {
                lang::Ref<IComponentProvider> newProvider(providerOf(*other));
                IComponentProvider::Identifier oldId = oldProvider->get_identifier();
                // For example, from {A: type A, B: instance b1} to {A: type A, B: instance b2}, A
                // is struck from the additions and stays on, while B falls through, is removed
                // here and comes back as b2.
                if (oldId == newProvider->get_identifier()) {
                    toAdd.remove(type);
                    continue;
                }
            }
            entity->remove(type);
        }
    }
    // A walk by index: listeners of the entity may extend the new state meanwhile.
    for (size_t i = 0; i < additions->size(); ++i) {
        // Copied out of the map, since a listener that extends it could move its entries while
        // this one is in use.
        const ClassMap::Entry entry = additions->entryAt(i);
        lang::Ref<lang::Object> component = providerOf(entry.value)->getComponent();
        entity->add(component, *entry.key);
    }
    // Set last, so listeners called during the switch still read the state being left, or null on
    // the first entry.
    currentState = newState;
}

} // namespace ecs::fsm

LANG_REGISTER(ecs::fsm::EntityStateMachine, "ecs.fsm.EntityStateMachine", lang::Object, [](auto& c) {
    using ecs::fsm::EntityStateMachine;
    c.template field<&EntityStateMachine::states>("states")
        .template field<&EntityStateMachine::currentState>("currentState")
        .template field<&EntityStateMachine::entity>("entity")
        .template method<&EntityStateMachine::changeState>("changeState")
        .template method<&EntityStateMachine::createState>("createState")
        .template method<&EntityStateMachine::addState>("addState");
})
