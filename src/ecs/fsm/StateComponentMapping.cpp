/*
 * Builds up a state's provider map through chained calls. Each with... method wraps its argument
 * in a provider and passes it to setProvider, which records it both in the mapping and in the
 * state. The mapping holds a reference to the state but the state holds just the providers, so a
 * mapping can be dropped once its chain is done.
 */
#include "ecs/fsm/StateComponentMapping.h"

#include "ecs/fsm/ComponentInstanceProvider.h"
#include "ecs/fsm/ComponentSingletonProvider.h"
#include "ecs/fsm/ComponentTypeProvider.h"
#include "ecs/fsm/DynamicComponentProvider.h"

namespace ecs::fsm {

// Both members must be initialised before the body runs, because setProvider reads the class and
// writes into the state.
StateComponentMapping::StateComponentMapping(lang::Ref<EntityState> creatingState, const lang::Class& type)
    : componentType(&type)
    , creatingState(std::move(creatingState)) {
    // withType's work, without handing out a reference to an object still under construction
    setProvider(lang::make<ComponentTypeProvider>(type));
}

void StateComponentMapping::setProvider(lang::Ref<IComponentProvider> provider) {
    this->provider = provider;
    // The key is the mapping's own class, not the class the provider makes: a mapping for A after
    // withType(B) files a provider of B under A, and changeState then adds the B object to the
    // entity as A.
    creatingState->providers.set(*componentType, lang::Dynamic(provider));
}

lang::Ref<StateComponentMapping> StateComponentMapping::withInstance(lang::Ref<lang::Object> component) {
    // Every entry into the state puts on this same object, so whatever was changed in it carries
    // over.
    setProvider(lang::make<ComponentInstanceProvider>(std::move(component)));
    return lang::Ref<StateComponentMapping>(this);
}

lang::Ref<StateComponentMapping> StateComponentMapping::withType(const lang::Class& type) {
    // Makes a fresh object each time the component is put on, so values set during an earlier stay
    // in the state are lost.
    setProvider(lang::make<ComponentTypeProvider>(type));
    return lang::Ref<StateComponentMapping>(this);
}

lang::Ref<StateComponentMapping> StateComponentMapping::withSingleton() {
    return withSingleton(*componentType);
}

lang::Ref<StateComponentMapping> StateComponentMapping::withSingleton(const lang::Class& type) {
    // The provider is new and has its own instance, so two states that each call withSingleton for
    // one class have different identifiers, and switching between them swaps the component.
    setProvider(lang::make<ComponentSingletonProvider>(type));
    return lang::Ref<StateComponentMapping>(this);
}

lang::Ref<StateComponentMapping> StateComponentMapping::withMethod(IComponentProvider::Closure method) {
    // The function runs each time changeState puts the component on, not here.
    setProvider(lang::make<DynamicComponentProvider>(std::move(method)));
    return lang::Ref<StateComponentMapping>(this);
}

lang::Ref<StateComponentMapping> StateComponentMapping::withProvider(lang::Ref<IComponentProvider> provider) {
    // One singleton provider given to mappings in two states yields equal identifiers, so
    // switching between those states leaves the component in place.
    setProvider(std::move(provider));
    return lang::Ref<StateComponentMapping>(this);
}

lang::Ref<StateComponentMapping> StateComponentMapping::add(const lang::Class& type) {
    // Later calls in the chain act on the returned mapping: in
    // add(A).withInstance(a).add(B).withSingleton(), the singleton is of B and A keeps its
    // instance.
    return creatingState->add(type);
}

} // namespace ecs::fsm

namespace {

using ecs::fsm::StateComponentMapping;

// By name the class of withSingleton is optional: null means the mapping's own.
lang::Ref<StateComponentMapping> withSingletonByName(StateComponentMapping& mapping, const lang::Class* type) {
    // This wrapper also gives the registration one function to name, as the address of the
    // overloaded withSingleton would be ambiguous there.
    return type ? mapping.withSingleton(*type) : mapping.withSingleton();
}

} // namespace

LANG_REGISTER(ecs::fsm::StateComponentMapping, "ecs.fsm.StateComponentMapping", lang::Object, [](auto& c) {
    c.template field<&StateComponentMapping::componentType>("componentType")
        .template field<&StateComponentMapping::creatingState>("creatingState")
        .template field<&StateComponentMapping::provider>("provider")
        .template method<&StateComponentMapping::setProvider>("setProvider")
        .template method<&StateComponentMapping::add>("add")
        .template method<&StateComponentMapping::withProvider>("withProvider")
        .template method<&StateComponentMapping::withMethod>("withMethod")
        .template method<&withSingletonByName>("withSingleton")
        .template method<&StateComponentMapping::withType>("withType")
        .template method<&StateComponentMapping::withInstance>("withInstance");
})
