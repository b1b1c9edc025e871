#pragma once
// A node that draws its content (its children — usually one, the target)
// through a tile grid, so tile actions (engine/action/TiledGridAction.h) can
// cut the picture into tiles and fade, shrink, slide or switch them off.
//
// Without a grid it draws like a plain node. With one, visit() draws the
// children into an off-screen image covering the grid rectangle, then draws
// each visible tile of that image as a quad, moved and scaled as its
// GridTile says. The grid stays after a tile action ends (showing its last
// state) until setGrid(nullptr) (or a StopGrid action) removes it.
//
// The grid rectangle, in this node's space, is the window's design area from
// (0, 0) unless set otherwise.
//
// Ownership: retains its grid and its target (which is also a child: setTarget
// adds it when it has no parent). No callbacks of its own.
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/TiledGrid.h"

namespace engine {

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    static NodeGrid* create(const Rect& gridRect);
    ~NodeGrid() override;
    bool init() override;

    // The subtree the effect applies to. Added as a child when it has no
    // parent; a node with another parent is refused with an error message.
    void setTarget(Node* target);
    Node* getTarget() const { return target_.get(); }

    // nullptr removes the effect: plain drawing again.
    void setGrid(TiledGrid* grid);
    TiledGrid* getGrid() const { return grid_.get(); }

    void setGridRect(const Rect& rect);
    // The rectangle a new grid covers.
    Rect getGridRect() const;

    // The off-screen image the content is drawn into while a grid is on.
    const std::string& getTargetName() const { return imageName_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    NodeGrid() = default;

private:
    void drawTiles(Renderer& renderer, const AffineTransform& world);
    void releaseImage();

    RefPtr<Node> target_;
    RefPtr<TiledGrid> grid_;
    Rect gridRect_;
    bool gridRectSet_ = false;
    std::string imageName_;
    bool imageUsed_ = false;  // the backend holds an image under imageName_
};

}  // namespace engine
