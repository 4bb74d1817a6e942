// lang/Trace.h
#pragma once

#include <string>
#include <string_view>

namespace lang {

// Where a trace line comes from. fileName is the writing class's name without package.
struct PosInfos {
    std::string fileName;
    int lineNumber = 0;
    std::string className;
    std::string methodName;
};

// Writes "file:line: message\n" on standard output.
void trace(std::string_view message, const PosInfos& pos);

// The file name of a source path, without folders and extension ("src/a/Util.cpp" -> "Util").
std::string sourceName(std::string_view path);

} // namespace lang

#define LANG_POS                                                                                                       \
    ::lang::PosInfos {                                                                                                 \
        ::lang::sourceName(__FILE__), __LINE__, "", __func__                                                           \
    }
#define LANG_TRACE(message) ::lang::trace((message), LANG_POS)
