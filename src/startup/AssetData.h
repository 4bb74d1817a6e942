// startup/AssetData.h
#pragma once

#include <string>
#include <unordered_map>
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/AssetType.h"

// The asset manifest compiled into the program: every asset id with the relative path of its file
// and its kind. Class-level only; the platform's asset functions read it.
class AssetData final : public lang::Object {
    LANG_CLASS(AssetData)
    AssetData() = delete;

    static std::unordered_map<std::string, lang::Ref<lang::Object>> library; // named libraries; none is used
    static std::unordered_map<std::string, std::string> path;
    static std::unordered_map<std::string, platform::AssetType> type;
    static bool initialized;

    // Fills path and type, once.
    static void initialize();
};
