// lang/StringMap.h
#pragma once

#include <map>
#include <string>
#include <utility>
#include "lang/Dynamic.h"

namespace lang {

class Class;

// A map from texts to values as by-name access sees it: a C++ map member keyed by text is read
// as a new StringMap of its entries and written from one.
class StringMap final : public Object {
public:
    static const Class& staticClass();
    const Class& getClass() const override { return staticClass(); }

    StringMap() = default;
    explicit StringMap(std::map<std::string, Dynamic> entries)
        : entries(std::move(entries)) {}

    Dynamic get(const std::string& key) const {
        auto found = entries.find(key);
        return found == entries.end() ? Dynamic() : found->second;
    }
    void set(const std::string& key, const Dynamic& value) { entries[key] = value; }
    bool exists(const std::string& key) const { return entries.count(key) != 0; }
    bool remove(const std::string& key) { return entries.erase(key) != 0; }

    std::map<std::string, Dynamic> entries; // in key order, so the text form is stable
};

} // namespace lang
