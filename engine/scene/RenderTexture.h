#pragma once
// An off-screen image that nodes can be drawn into, shown by a sprite and
// saved to a file.
//
// The image lives in the render backend under a name of its own ("@rt/N"):
// begin() / beginWithClear() send the following draws to it, end() goes back
// to the screen. Between them, visit the nodes to capture (visitNode(n) does
// begin, n->visit, end in one call). The sprite of getSprite() shows the image
// (its frame's texture file is the target name), so it can be added to the
// tree or its frame reused by another sprite. As with GL textures, the image
// is addressed bottom row first: a sprite shows it upright only when flipped
// vertically, and getSprite() is.
//
// What needs a backend: pixels. With the null or recording backend the image
// has a size but no pixels; saveToFile then writes nothing and returns false
// (with an informational message), never a fake success. A pixel backend keys
// its storage by getTargetName() and frees it (releaseRenderTarget) when the
// last sprite showing the image is gone: the sprite frame of getSprite() owns
// the image, so a sprite made from that frame (or the sprite itself, added to
// the tree) keeps showing it after the render texture is freed.
//
// Draws go to the Director's current renderer. begin/end must pair; visiting
// the render texture itself while it is the target is refused. No callbacks.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Sizes in points; not above zero gives nullptr and a message.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // begin(), node->visit(renderer) with its own world transform, end().
    void visitNode(Node* node);
    // Drops the image's contents (a clear with transparent black).
    void clear(float r = 0.f, float g = 0.f, float b = 0.f, float a = 0.f);

    const std::string& getTargetName() const { return target_; }
    Sprite* getSprite() const { return sprite_.get(); }

    // `fileName` is relative to the writable folder unless absolute; the
    // format follows the extension (.png or .jpg). False when nothing was
    // written (see above).
    bool saveToFile(const std::string& fileName);
    // The full path saveToFile writes for `fileName`.
    static std::string savePathFor(const std::string& fileName);

    // Shows the image with the sprite when the render texture itself is in the tree.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

private:
    void beginTarget(bool clear, const Color4F& color);

    std::string target_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

}  // namespace engine
