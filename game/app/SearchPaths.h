#pragma once
// The resource search paths of the game, in the order files are looked up. They
// are folders of the resource root: the tables sit at the root itself (or under
// "scp" or "res"), layouts under "UI", board layouts under "Levelmap", and so on.
#include <string>
#include <vector>

const std::vector<std::string>& GameSearchPaths();

// Makes root the engine's resource root with the game's search paths, as the
// application does at start and the tools do for a data folder.
void UseGameResources(const std::string& root);
