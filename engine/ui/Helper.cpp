#include "engine/ui/Helper.h"

namespace engine::ui {

namespace {

// `match` sees every node; only widgets are returned. Name and tag matches are
// tested before the (dearer) widget check, which then runs on matches only.
template <class Match>
Widget* seekFirst(Node* node, const Match& match) {
    if (!node) return nullptr;
    if (match(*node)) {
        if (auto* w = dynamic_cast<Widget*>(node)) return w;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = seekFirst(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seekFirst(root, [&](const Node& n) { return n.getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seekFirst(root, [&](const Node& n) { return n.getTag() == tag; });
}

Widget* Helper::seekActionWidgetByActionTag(Node* root, int actionTag) {
    return seekFirst(root, [&](const Node& n) {
        const auto* w = dynamic_cast<const Widget*>(&n);
        return w && w->getActionTag() == actionTag;
    });
}

}  // namespace engine::ui
