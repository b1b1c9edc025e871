#pragma once
// Readable names of C++ types for messages: "engine::ui::ListView", not the
// compiler's mangled "N6engine2ui8ListViewE".
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name with its namespaces; the mangled one when it cannot be read.
std::string demangledName(const std::type_info& type);

// The same without its namespaces or enclosing classes: "ListView".
std::string shortClassName(const std::type_info& type);

}  // namespace engine
