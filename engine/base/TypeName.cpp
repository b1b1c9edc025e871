/*
 * Turns a type_info into readable text, falling back to the mangled name, and can cut everything
 * through the last scope separator.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string demangledName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler's buffer comes from malloc; name already holds its own copy.
    std::free(plain);
    return name;
}

std::string shortClassName(const std::type_info& type) {
    std::string name = demangledName(type);
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace engine
