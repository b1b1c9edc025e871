#pragma once
// IScriptLoadSink: implemented by every table loader that wants a file's contents.
//
// The script loader calls OnFileLoad when a registered file is loaded and
// OnFileUpdate when it is reloaded. Exactly one of csv and xml is non-null; both are
// valid only during the call (the loader releases them afterwards). Returning false
// tells the loader the data was rejected. A sink may register or unregister sinks
// from inside these calls; that takes effect for the next load.
#include "game/script/BasicPath.h"

class ICSVIterator;
namespace tinyxml2 {
class XMLDocument;
}

class IScriptLoadSink {
public:
    virtual bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) = 0;
    virtual bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) = 0;

protected:
    virtual ~IScriptLoadSink() = default;
};
