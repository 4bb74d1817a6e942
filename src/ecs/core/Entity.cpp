/*
 * Holds an entity's components and its name, and announces each change after it has been made, so
 * that listeners see the new state. An automatic name starts as a mere number; its text is spelled
 * when first asked for, which spares entities whose name is never read. Since listeners may
 * release the entity, the methods that dispatch hold a reference to it meanwhile.
 */
#include "ecs/core/Entity.h"

#include <charconv>

#include "lang/Error.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"

namespace ecs::core {

int32_t Entity::nameCount = 0;
// Wider than the counter and lower than any of its values, so that the first number given is never
// taken for a repeat.
int64_t Entity::s_highestNumber = INT64_MIN;
bool Entity::s_numbersRepeat = false;

namespace {

constexpr std::string_view kAutomaticPrefix = "_entity";

} // namespace

Entity::Entity() {
    takeAutomaticName();
}

// Nothing can listen yet, so the name is set without announcing it.
Entity::Entity(std::string name) {
    if (name.empty()) {
        takeAutomaticName();
    } else {
        m_name = std::move(name);
    }
}

// Numbers rise while the counter is left alone. If it is set back from 5 to 2, the next entity
// gets 3, which is not above the highest 5, and the flag goes up for good. It may also go up for a
// number that was skipped and never given, which only costs the name index its shortcut.
void Entity::takeAutomaticName() {
    ++nameCount;
    m_number = nameCount;
    m_automatic = true;
    if (m_number <= s_highestNumber) {
        s_numbersRepeat = true;
    } else {
        s_highestNumber = m_number;
    }
}

void Entity::spellName() const {
    m_name = automaticName(m_number);
}

std::string Entity::automaticName(int32_t number) {
    return std::string(kAutomaticPrefix) + std::to_string(number);
}

// "_entity12" gives 12 and "_entity0" gives 0, while "_entity", "_entity012", "_entity-0" and
// "_entity+3" give nothing. Spelling and number must correspond one to one, or two different names
// would lead to the same entry in the name index.
std::optional<int32_t> Entity::automaticNumberOf(std::string_view name) {
    if (!name.starts_with(kAutomaticPrefix)) {
        return std::nullopt;
    }
    std::string_view digits = name.substr(kAutomaticPrefix.size());
    // Only the decimal spelling of to_string: no sign but '-', no leading zero, no "-0".
    const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    if (digits.size() <= first || (digits[first] == '0' && (first == 1 || digits.size() > 1))) {
        return std::nullopt;
    }
    int32_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Refuses a number outside int32_t, such as 2147483648, and anything left after the digits, as
    // in "12a".
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

Entity::~Entity() {
    // Each `next` owns the following entity. Left to the member's own destructor, a long chain
    // with no other owners would be destroyed by nested calls, one level per entity.
    lang::releaseChain(next);
}

std::string Entity::set_name(std::string value) {
    // The comparison through get_name also spells an automatic name, so that `previousName` below
    // is the real old name and not an empty string. Setting the same name announces nothing and
    // leaves an automatic name automatic.
    if (value != get_name()) {
        auto self = lang::keepAlive(this);
        std::string previousName = std::move(m_name);
        m_name = value;
        // Must be cleared before the dispatch: an empty new name would otherwise be replaced by
        // the automatic spelling at the next get_name.
        m_automatic = false;
        nameChanged.dispatch(this, previousName);
    }
    return value;
}

Entity& Entity::add(const lang::Ref<lang::Object>& component) {
    if (!component) {
        throw lang::Error("Entity " + get_name() + ": a null component needs its class to be added");
    }
    return add(component, component->getClass());
}

Entity& Entity::add(const lang::Ref<lang::Object>& component, const lang::Class& componentClass) {
    // Only listeners can drop the entity meanwhile; an entity being built has none.
    auto self = componentAdded.idle() && componentRemoved.idle() ? lang::Ref<Entity>() : lang::keepAlive(this);
    // A removal listener may put another component of the class on: that one leaves announced too.
    const uint64_t bit = componentClass.keyBit();
    // A class with a key bit is tested by that bit alone; only a class without one (bit 0) needs
    // the search.
    while (bit ? (components.keyBits() & bit) != 0 : components.exists(componentClass)) {
        remove(componentClass);
    }
    // Stored before it is announced, because the engine picks the families to tell by the key bits
    // of `components`.
    components.insertObject(componentClass, component);
    componentAdded.dispatch(this, componentClass);
    return *this;
}

lang::Ref<lang::Object> Entity::remove(const lang::Class& componentClass) {
    const lang::Dynamic* held = components.find(componentClass);
    if (!held) {
        return nullptr;
    }
    auto self = lang::keepAlive(this);
    // Taken before the map lets go: `held` points into the map, and the map's reference may be the
    // last one.
    lang::Ref<lang::Object> component(held->asObject());
    components.remove(componentClass);
    componentRemoved.dispatch(this, componentClass);
    return component;
}

lang::Ref<lang::Object> Entity::get(const lang::Class& componentClass) const {
    const lang::Dynamic* held = components.find(componentClass);
    return held ? lang::Ref<lang::Object>(held->asObject()) : nullptr;
}

// The list is a copy with its own references, so a caller may remove components while walking it.
std::vector<lang::Ref<lang::Object>> Entity::getAll() const {
    std::vector<lang::Ref<lang::Object>> all;
    all.reserve(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        all.emplace_back(components.entryAt(i).value.asObject());
    }
    return all;
}

} // namespace ecs::core

namespace {

// By name the class is optional: null adds the component under its own class.
ecs::core::Entity& addByName(ecs::core::Entity& entity, const lang::Ref<lang::Object>& component,
                             const lang::Class* componentClass) {
    return componentClass ? entity.add(component, *componentClass) : entity.add(component);
}

} // namespace

LANG_REGISTER(ecs::core::Entity, "ecs.core.Entity", lang::Object, [](auto& c) {
    using ecs::core::Entity;
    using Get = lang::Ref<lang::Object> (Entity::*)(const lang::Class&) const;
    c.constructor()
        .template property<&Entity::get_name, &Entity::set_name>("name")
        .template field<&Entity::componentAdded>("componentAdded")
        .template field<&Entity::componentRemoved>("componentRemoved")
        .template field<&Entity::nameChanged>("nameChanged")
        .template field<&Entity::previous>("previous")
        .template field<&Entity::next>("next")
        .template field<&Entity::components>("components")
        .template staticField<&Entity::nameCount>("nameCount")
        .template method<&Entity::has>("has")
        .template method<&Entity::getAll>("getAll")
        .template method<static_cast<Get>(&Entity::get)>("get")
        .template method<&Entity::remove>("remove")
        .template method<&addByName>("add")
        .template method<&Entity::set_name>("set_name");
})
