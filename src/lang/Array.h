// lang/Array.h
#pragma once

#include <cstdint>
#include <utility>
#include <vector>
#include "lang/Dynamic.h"

namespace lang {

class Class;

// A list as by-name access sees it: a C++ vector member is read as a new Array of its elements
// and written from one.
class Array final : public Object {
public:
    static const Class& staticClass();
    const Class& getClass() const override { return staticClass(); }

    Array() = default;
    explicit Array(std::vector<Dynamic> items)
        : items(std::move(items)) {}

    int32_t get_length() const { return static_cast<int32_t>(items.size()); }

    std::vector<Dynamic> items;
};

} // namespace lang
