/*
 * Passes a table's normalized path and its sink to the client global's script loader.
 */
#include "game/data/TableRows.h"

#include "game/app/IClientGlobal.h"
#include "game/script/IScriptLoader.h"

namespace tablerows {

int LoadGameTable(const char* fileName, IScriptLoadSink* sink) {
    IClientGlobal* global = GetClientGlobal();
    IScriptLoader* scripts = global ? global->GetScriptLoader() : nullptr;
    // The sink is not called here, so a 1 can leave its table empty.
    if (!scripts) return 1;
    basic_path<char> path(fileName);
    path.normalize();
    return scripts->LoadFile(path, sink) ? 1 : 0;
}

}  // namespace tablerows
