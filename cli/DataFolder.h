#pragma once
// Opening a game data folder for the data tools: the folder becomes the engine's
// resource root with the game's search paths, and the tools' client global (its
// services and tables, no game scene or main player) is created over it, so the
// tools read the tables through the game's own loaders exactly as the game would.
// One folder is open at a time; opening another closes the first. The writable folder (where the game would keep its
// save) is the one given, or a fresh temporary folder that closeDataFolder removes again.
#include <string>

namespace cli {

// Opens dir; false with a one-line reason in error when dir is not a readable
// folder, the game cannot start over it, or a client global this did not make
// already exists (nothing is opened then).
bool openDataFolder(const std::string& dir, std::string& error, const std::string& writableDir = "");

// Releases the client global and removes the temporary writable folder, if one was
// made. Does nothing when no folder is open.
void closeDataFolder();

// The folder the tools read when none is given: the build's resource folder.
std::string defaultDataFolder();

}  // namespace cli
