#include "engine/ui/Helper.h"

namespace engine::ui {

namespace {

template <class Match>
Widget* seekFirst(Node* node, const Match& match) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(node)) {
        if (match(*w)) return w;
    }
    for (Node* child : node->getChildren()) {
        if (Widget* found = seekFirst(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    return seekFirst(root, [&](const Widget& w) { return w.getName() == name; });
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return seekFirst(root, [&](const Widget& w) { return w.getTag() == tag; });
}

Widget* Helper::seekActionWidgetByActionTag(Node* root, int actionTag) {
    return seekFirst(root, [&](const Widget& w) { return w.getActionTag() == actionTag; });
}

}  // namespace engine::ui
