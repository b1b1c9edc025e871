/*
 * Hands the engine a resource root and an ordered folder list, which is built on first use and
 * then shared by reference.
 */
#include "game/app/SearchPaths.h"

#include "engine/res/FileUtils.h"

const std::vector<std::string>& GameSearchPaths() {
    static const std::vector<std::string> paths = {
        "scp", "res", "UI", "UI/Theme", "UIImage", "Animation", "Music", "Levelmap", "Icon", "senceAnimation",
    };
    return paths;
}

void UseGameResources(const std::string& root) {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(root);
    files.setSearchPaths(GameSearchPaths());
}
