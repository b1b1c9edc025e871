#pragma once
// A node that shows one sprite frame: a rectangle of a texture, placed in the
// untrimmed picture's box, optionally mirrored.
//
// Content size = the frame's original (untrimmed) size; the anchor defaults to
// the centre (0.5, 0.5). The sprite retains its frame. A frame name the cache
// does not know gives an empty sprite (nothing drawn, size 0) or, for
// setSpriteFrame on a sprite already showing something, leaves the picture as
// it was; either way a message names the frame. Drawing goes through the
// Renderer (drawQuad). Nothing here re-enters.
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/res/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite (no picture).
    static Sprite* create();
    // The whole picture file (resolved through FileUtils); an empty sprite and a
    // message when the file is missing.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    // A null frame gives an empty sprite.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through SpriteFrameCache; unknown names give an empty sprite.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;

    // Shows `frame` (nullptr: nothing) and takes its original size as content size.
    void setSpriteFrame(SpriteFrame* frame);
    // False (picture unchanged) when the cache does not know the name.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The texture file of the frame, or "" when empty.
    const std::string& getTextureFile() const;

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedY() const { return flipY_; }

    // Where the frame's trimmed rectangle lands in node space (mirrored with the flips).
    Rect getQuadRect() const;

    // The record draw() sends for the given world transform (false when the
    // sprite is empty); nodes that show a sprite of their own reuse it.
    bool makeQuad(const AffineTransform& nodeToWorld, SpriteQuad& out) const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
