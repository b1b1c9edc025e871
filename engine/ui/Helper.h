#pragma once
// Finding widgets in a tree: by name or by tag, anywhere below a root.
//
// The search is depth-first in drawing order (a node's children sorted by
// z-order, then order of arrival), the root itself first, and returns the
// first match; plain nodes that are not widgets are searched through but
// never returned. The typed form returns nullptr when the first widget of
// that name is of another class (a layout that changed the type of a widget
// is an error the caller sees at once, not a later widget of the same name).
// Nothing here changes the tree or re-enters.
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Helper {
public:
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    static Widget* seekActionWidgetByActionTag(Node* root, int actionTag);

    template <class T>
    static T* seek(Node* root, const std::string& name) {
        return dynamic_cast<T*>(seekWidgetByName(root, name));
    }
};

}  // namespace engine::ui
