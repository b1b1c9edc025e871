#pragma once
// ILayoutBase: the view of a layout (one full-screen layer of the game scene with
// its group of windows) that CLayoutMgr and the rest of the game use. Screens are
// switched by showing a layout:
//     if (ILayoutBase* l = CLayoutMgr::getInstance()->GetLayout("FightLayout")) l->Show(nullptr, 0);
// CLayoutBase is the implementation every layout derives from.
//
// Callers own nothing through this view (the game scene owns the layouts).
// Show and Hide run the layout's hooks, which show and hide windows and may show
// or hide other layouts. Main thread only.
#include <string>

namespace engine {
class Node;
}

class ILayoutBase {
public:
    // Makes the layout's layer under parent at z (invisible); false when parent is
    // null or the layer exists already.
    virtual bool LoadLayer(engine::Node* parent, int z) = 0;
    // Removes the layer from its parent; nothing without one.
    virtual void FreeLayer() = 0;
    // Prepares and shows the layout; false without a layer.
    virtual bool Show(void* param, int len) = 0;
    virtual void Hide() = 0;
    virtual engine::Node* GetLayer() = 0;
    virtual bool IsVisable() = 0;
    virtual std::string GetName() = 0;

protected:
    virtual ~ILayoutBase() = default;
};
