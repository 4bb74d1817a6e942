#include "ecs/ClassMap.h"

namespace ecs {

lang::Dynamic ClassMap::get(const lang::Class& key) const {
    const lang::Dynamic* value = find(key);
    return value ? *value : lang::Dynamic();
}

void ClassMap::set(const lang::Class& key, lang::Dynamic value) {
    size_t index = indexOf(key);
    if (index != kAbsent) {
        h[index].value = std::move(value);
        return;
    }
    h.push_back({&key, std::move(value)});
    if (m_indexed) {
        m_index.emplace(&key, h.size() - 1);
    } else if (h.size() > kLinearLimit) {
        for (size_t i = 0; i < h.size(); ++i) {
            m_index.emplace(h[i].key, i);
        }
        m_indexed = true;
    }
}

bool ClassMap::remove(const lang::Class& key) {
    size_t index = indexOf(key);
    if (index == kAbsent) {
        return false;
    }
    size_t last = h.size() - 1;
    if (index != last) {
        h[index] = std::move(h[last]);
        if (m_indexed) {
            m_index[h[index].key] = index;
        }
    }
    h.pop_back();
    if (m_indexed) {
        m_index.erase(&key);
    }
    return true;
}

std::string ClassMap::toString() const {
    std::string text = "{";
    for (size_t i = 0; i < h.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += h[i].key->name() + " => " + h[i].value.toString();
    }
    return text + "}";
}

} // namespace ecs

LANG_REGISTER(ecs::ClassMap, "ecs.ClassMap", lang::Object, [](auto& c) { c.constructor(); })
