#pragma once
// `wordlink ini dump FILE`: an INI file as the game's CIniReader reads it (with the
// "ine" twin tried when FILE cannot be read), as {"SECTION": {"KEY": value}}:
// integers as JSON numbers, texts as strings.
#include "cli/Commands.h"

namespace cli {
int runIniCommand(const Args& args);
}
