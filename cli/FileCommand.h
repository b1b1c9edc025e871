#pragma once
// `wordlink file decode IN OUT` / `wordlink file encode IN OUT`: undo or apply the
// protected form of a game file, through the game's own CFileUtil. A file without
// the marker decodes to itself; encoding a protected file protects its content
// once (it is decoded first). OUT's folder must exist (it is never created).
// Prints {"mode","in","out","protected","content_bytes","bytes"}.
#include "cli/Commands.h"

namespace cli {
int runFileCommand(const Args& args);
}
