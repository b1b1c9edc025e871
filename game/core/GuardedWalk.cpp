/*
 * Turns a throw caught by Walk into one readable log line.
 */
#include "game/core/GuardedWalk.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace guardedwalk {

std::string ClassName(const std::type_info& type) { return engine::demangledName(type); }

// Logs on every call; the once-per-entry limit is Walk's bThrowLogged test.
void LogThrow(const std::string& source, const char* cause) {
    engine::logf(engine::LogLevel::Error, "%s threw %s%s; later throws from it are not logged", source.c_str(),
                 cause ? "an exception: " : "a non-standard exception", cause ? cause : "");
}

}  // namespace guardedwalk
