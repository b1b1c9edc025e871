/*
 * Builds sprites and turns the frame they hold into the quad record the renderer draws. The
 * factories share one path: make an empty sprite, then let a setup step put a frame on it, so a
 * missing picture still yields a usable node instead of null. Setting a frame also sets the
 * content size, while the quad is derived afresh from the frame and the flips at each draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/Texture2D.h"

namespace engine {

namespace {
// setup may return early without setting a frame; the caller then still gets the sprite, empty.
// Null comes back only when create() itself failed.
template <class F>
Sprite* makeSprite(F&& setup) {
    Sprite* s = Sprite::create();
    if (s) setup(*s);
    return s;
}
}  // namespace

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    // Autoreleased only once init() has succeeded; before that the plain delete above is the whole
    // cleanup.
    s->autorelease();
    return s;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite& s) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(filename);
        if (path.empty()) {
            logf(LogLevel::Error, "Sprite: picture file '%s' not found", filename.c_str());
            return;
        }
        const Texture2D::ImageInfo info = Texture2D::readImageInfo(path);
        if (!info.ok) {
            logf(LogLevel::Error, "Sprite: picture file '%s' unreadable: %s", filename.c_str(), info.error.c_str());
            return;
        }
        s.setSpriteFrame(SpriteFrame::create(path, Rect(0.f, 0.f, float(info.width), float(info.height))));
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite& s) {
        if (!texture) {
            logMessage(LogLevel::Error, "Sprite::createWithTexture: null texture");
            return;
        }
        const Size size = texture->getContentSize();
        s.setSpriteFrame(SpriteFrame::create(texture->getPath(), Rect(Vec2(), size)));
    });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { s.setSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite& s) { s.setSpriteFrame(frameName); });
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // Taking the untrimmed size keeps the anchor point steady when the frames of one animation are
    // trimmed differently.
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(frameName);
    if (!frame) {
        logf(LogLevel::Error, "Sprite: no sprite frame named '%s'", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

const std::string& Sprite::getTextureFile() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    return frame_ ? frame_->getTextureFile() : empty;
}

Rect Sprite::getQuadRect() const {
    if (!frame_) return {};
    const Size& original = frame_->getOriginalSize();
    const Size trimmed = frame_->getRect().size;
    Vec2 offset = frame_->getOffset();
    // For an original of 100 by 80, trimmed to 60 by 40 with offset (10, -5), the corner is (20 +
    // 10, 20 - 5) = (30, 15); with flipX_ the offset becomes -10 and x is 10. This moves the
    // rectangle only; the flip flags go to the renderer separately in makeQuad().
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    // The offset is that of the trimmed centre from the picture's centre.
    return Rect((original.width - trimmed.width) / 2.f + offset.x, (original.height - trimmed.height) / 2.f + offset.y,
                trimmed.width, trimmed.height);
}

bool Sprite::makeQuad(const AffineTransform& nodeToWorld, SpriteQuad& q) const {
    // q is left untouched here, so callers must test the result before sending it.
    if (!frame_) return false;
    q.node = this;
    q.textureFile = frame_->getTextureFile();
    q.textureRect = frame_->getRect();
    q.rotated = frame_->isRotated();
    q.quad = getQuadRect();
    q.flipX = flipX_;
    q.flipY = flipY_;
    q.nodeToWorld = nodeToWorld;
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    SpriteQuad q;
    if (makeQuad(nodeToWorld, q)) renderer.drawQuad(q);
}

}  // namespace engine
