// lang/Trace.cpp
#include "lang/Trace.h"

#include <cstdio>

namespace lang {

void trace(std::string_view message, const PosInfos& pos) {
    std::string line = pos.fileName + ":" + std::to_string(pos.lineNumber) + ": ";
    line.append(message);
    line.push_back('\n');
    // The whole line goes out in one write and is flushed at once, so it stays visible even if the
    // program then ends abruptly.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::string sourceName(std::string_view path) {
    if (auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    // The cut is at the first dot, so "a/Util.test.cpp" gives "Util" and ".config" gives an empty
    // text.
    if (auto dot = path.find('.'); dot != std::string_view::npos) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}

} // namespace lang
