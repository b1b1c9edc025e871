/*
 * Draws a subtree either as plain children or, once a grid is set, as separately placed tiles of
 * an off-screen picture of it. visit() picks the path: it renders the children into the image
 * named by imageName_, then drawTiles() places pieces of that image according to the grid's tile
 * data. imageUsed_ records that the renderer was asked for the image, so releaseImage() gives it
 * back once, whether the grid is cleared or the node is destroyed.
 */
#include "engine/scene/NodeGrid.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

NodeGrid* NodeGrid::create() {
    auto* node = new NodeGrid();
    node->init();
    node->autorelease();
    return node;
}

NodeGrid* NodeGrid::create(const Rect& gridRect) {
    NodeGrid* node = create();
    node->setGridRect(gridRect);
    return node;
}

bool NodeGrid::init() {
    if (!Node::init()) return false;
    imageName_ = newRenderTargetName("grid/");
    return true;
}

NodeGrid::~NodeGrid() { releaseImage(); }

// Clearing the flag first makes a repeated call do nothing; the next visit() with a grid sets it
// again. With no Director left, there is no renderer to hand the image back to.
void NodeGrid::releaseImage() {
    if (!imageUsed_) return;
    imageUsed_ = false;
    if (Director* director = Director::peekInstance()) director->getRenderer().releaseRenderTarget(imageName_);
}

void NodeGrid::setTarget(Node* target) {
    if (target && target->getParent() && target->getParent() != this) {
        logf(LogLevel::Error, "NodeGrid: target %s already has another parent", target->getDescription().c_str());
        return;
    }
    if (target && !target->getParent()) addChild(target);
    target_ = target;
}

void NodeGrid::setGrid(TiledGrid* grid) {
    grid_ = grid;
    if (!grid) releaseImage();
}

void NodeGrid::setGridRect(const Rect& rect) {
    gridRect_ = rect;
    gridRectSet_ = true;
}

Rect NodeGrid::getGridRect() const {
    if (gridRectSet_) return gridRect_;
    return Rect(Vec2(), Director::getInstance().getWinSize());
}

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!grid_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // This path bypasses Node::visit(), so the visibility test and the transform to world space
    // have to be done here.
    if (!isVisible()) return;
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    const Rect& area = grid_->getArea();
    if (area.size.width <= 0.f || area.size.height <= 0.f) return;  // nothing to cut into tiles

    // The content, in this node's space, into an image of the grid rectangle.
    renderer.beginRenderTarget(imageName_, area.size, true, Color4F(0.f, 0.f, 0.f, 0.f));
    imageUsed_ = true;
    // Moves the area's corner to the image's (0, 0): with an origin of (100, 50), a point at (120,
    // 80) lands at (20, 30). The world transform is left out because drawTiles() puts it on the
    // quads; adding it here would apply it twice.
    const AffineTransform toImage = AffineTransform::translation(-area.origin.x, -area.origin.y);
    const std::vector<Node*> children = getChildren();  // drawing order
    for (Node* child : children) child->visit(renderer, toImage);
    renderer.endRenderTarget(imageName_);

    drawTiles(renderer, world);
}

void NodeGrid::drawTiles(Renderer& renderer, const AffineTransform& world) {
    const Rect& area = grid_->getArea();
    const GridSize& size = grid_->getGridSize();
    SpriteQuad quad;
    quad.node = this;
    quad.textureFile = imageName_;
    quad.flipY = true;  // images are addressed bottom row first (see Renderer.h)
    quad.nodeToWorld = world;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            const GridTile& tile = grid_->tileAt(column, row);
            if (tile.isHidden()) continue;
            const Rect part = grid_->getTileRect(column, row);
            // Tile rectangles are in node space, while the image starts at the area's corner,
            // hence the subtraction.
            quad.textureRect = Rect(part.origin - area.origin, part.size);
            // Scaling keeps the tile centred: one spanning x 64 to 128 with scaleX 0.5 and no
            // offset gets w = 32 and starts at 96 - 16 = 80.
            const float w = part.size.width * tile.scaleX;
            const float h = part.size.height * tile.scaleY;
            quad.quad = Rect(part.getMidX() + tile.offset.x - w / 2.f, part.getMidY() + tile.offset.y - h / 2.f, w, h);
            renderer.drawQuad(quad);
        }
    }
}

}  // namespace engine
