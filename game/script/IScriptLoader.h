#pragma once
// IScriptLoader: the service that finds, parses and hands out the game's tables.
//
// A table file is found by name through the resource search paths, under its plain
// extension ("csv", "xml") or else its protected one ("cse", "xme"); either may be
// stored protected. Loaders register a sink per file name (directories never
// matter) and receive the parsed table in OnFileLoad. Created by the service core,
// reached through the client global; main thread only.
#include "game/script/BasicPath.h"

class ICSVIterator;
class IScriptLoadSink;
namespace tinyxml2 {
class XMLDocument;
}

class IScriptLoader {
public:
    // Both empty the registrations and return true; Release also frees the loader.
    virtual bool Create() = 0;
    virtual bool Release() = 0;

    // Registers sink for the file and loads it, calling OnFileLoad on every sink of
    // that file in registration order. True when the file was parsed and every sink
    // accepted it; a file that cannot be read or parsed (XML with errors) reaches no
    // sink and leaves no registration for sink. A null sink is never registered.
    virtual bool LoadFile(basic_path<char> path, IScriptLoadSink* sink) = 0;
    // Reloads a registered file and calls OnFileUpdate on its sinks.
    virtual bool UpdateFile(basic_path<char> path) = 0;

    // A parsed table (caller releases it) or null; the bool is unused.
    virtual ICSVIterator* LoadCSVFile(basic_path<char> path, bool unused) = 0;
    // A table parsed from a plain text buffer (no marker or byte-order mark handling).
    virtual ICSVIterator* LoadCSVFile(basic_path<char> path, const char* data, int len) = 0;
    // A new document (caller deletes it), or null when neither name can be read. A
    // text that does not parse still gives its document, with Error() set.
    virtual tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path) = 0;
    virtual tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path, const char* data, int len) = 0;

    virtual void RegisterSink(basic_path<char> path, IScriptLoadSink* sink) = 0;
    virtual void UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink) = 0;

    virtual ~IScriptLoader() = default;
};
