// lang/Iterator.h
#pragma once

#include <cstddef>
#include <utility>
#include <vector>
#include "lang/Dynamic.h"

namespace lang {

class Class;

// A walk over values taken when it was made (hasNext, next), for iterators handed out by name.
class Iterator final : public Object {
public:
    static const Class& staticClass();
    const Class& getClass() const override { return staticClass(); }

    explicit Iterator(std::vector<Dynamic> items)
        : m_items(std::move(items)) {}

    bool hasNext() const { return m_index < m_items.size(); }
    // Null once the walk is over.
    Dynamic next() { return m_index < m_items.size() ? m_items[m_index++] : Dynamic(); }

private:
    std::vector<Dynamic> m_items;
    size_t m_index = 0;
};

} // namespace lang
