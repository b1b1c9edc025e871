#include "game/core/GuardedWalk.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace guardedwalk {

std::string ClassName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

void LogThrow(const std::string& source, const char* cause) {
    engine::logf(engine::LogLevel::Error, "%s threw %s%s; later throws from it are not logged", source.c_str(),
                 cause ? "an exception: " : "a non-standard exception", cause ? cause : "");
}

}  // namespace guardedwalk
