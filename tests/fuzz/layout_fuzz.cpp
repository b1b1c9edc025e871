// Feeds arbitrary bytes to the layout reader. A refused text gives no tree and
// exactly one error line; a built tree holds every named widget of the document,
// only finite geometry and sizes of 0 or above, and building the same text again
// gives the same tree.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"

namespace {

using engine::Node;

bool finite(float v) { return std::isfinite(v); }

// One line per node (class, name, geometry), depth first; aborts on a value a
// reader must never produce.
void describe(const Node* node, int depth, std::string& out, std::map<std::string, int>& names) {
    if (depth > 1000) std::abort();  // a cycle, or nesting far past the reader's limit
    const engine::Vec2& pos = node->getPosition();
    const engine::Vec2& anchor = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    if (!finite(pos.x) || !finite(pos.y) || !finite(anchor.x) || !finite(anchor.y)) std::abort();
    if (!finite(node->getScaleX()) || !finite(node->getScaleY()) || !finite(node->getRotation())) std::abort();
    if (!finite(size.width) || !finite(size.height) || size.width < 0 || size.height < 0) std::abort();
    ++names[node->getName()];
    out += std::to_string(depth) + " " + node->getDescription() + " '" + node->getName() + "' " +
           std::to_string(pos.x) + "," + std::to_string(pos.y) + " " + std::to_string(size.width) + "x" +
           std::to_string(size.height) + " z" + std::to_string(node->getLocalZOrder()) + "\n";
    for (const Node* child : node->getChildren()) describe(child, depth + 1, out, names);
}

// The names the document gives its widgets (only where it is the shape the
// reader accepted: objects under "root" and "children").
void namesOf(const nlohmann::json& widget, std::map<std::string, int>& names) {
    if (!widget.is_object()) return;
    auto name = widget.find("name");
    if (name != widget.end() && name->is_string()) ++names[name->get<std::string>()];
    auto children = widget.find("children");
    if (children != widget.end() && children->is_array()) {
        for (const auto& child : *children) namesOf(child, names);
    }
}

size_t errorsIn(const engine::LogCapture& log) {
    size_t n = 0;
    for (const auto& e : log.entries()) n += e.level == engine::LogLevel::Error;
    return n;
}

// A few sprite frames the seed layouts name, so pictures are found as in the game.
bool setUp() {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* name : {"btn_normal.png", "btn_pressed.png", "icon.png", "bar.png"}) {
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", engine::Rect(0, 0, 40, 20)), name);
    }
    engine::Director::getInstance();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string first;
    std::map<std::string, int> built;
    {
        engine::LogCapture log;
        engine::ui::Widget* root = engine::ui::LayoutReader::createFromString(text, "fuzz.json");
        if (!root) {
            if (errorsIn(log) != 1) std::abort();
            engine::AutoreleasePool::drainCurrent();
            return 0;
        }
        if (errorsIn(log) != 0) std::abort();
        describe(root, 0, first, built);
    }
    engine::AutoreleasePool::drainCurrent();

    // Every named widget of the document is in the tree.
    std::map<std::string, int> named;
    namesOf(nlohmann::json::parse(text)["root"], named);
    for (const auto& entry : named) {
        auto found = built.find(entry.first);
        if (found == built.end() || found->second < entry.second) std::abort();
    }

    std::string second;
    std::map<std::string, int> again;
    {
        engine::LogCapture log;
        engine::ui::Widget* root = engine::ui::LayoutReader::createFromString(text, "fuzz.json");
        if (!root) std::abort();
        describe(root, 0, second, again);
    }
    engine::AutoreleasePool::drainCurrent();
    if (first != second) std::abort();
    return 0;
}
