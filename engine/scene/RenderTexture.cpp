#include "engine/scene/RenderTexture.h"

#include <memory>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrame.h"

namespace engine {

namespace {
// The backend's image of one render texture. Its sprite frame owns it, so it
// lives as long as any sprite shows the frame (a captured line fading out
// after its render texture is gone), and the backend frees the pixels when the
// last of them goes.
struct TargetImage {
    explicit TargetImage(std::string n) : name(std::move(n)) {}
    ~TargetImage() {
        if (Director* d = Director::peekInstance()) d->getRenderer().releaseRenderTarget(name);
    }
    TargetImage(const TargetImage&) = delete;
    TargetImage& operator=(const TargetImage&) = delete;
    std::string name;
};
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logf(LogLevel::Error, "RenderTexture: size %dx%d refused", width, height);
        return false;
    }
    if (!Node::init()) return false;
    target_ = newRenderTargetName("");
    const Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    sprite_ = Sprite::createWithSpriteFrame(
        SpriteFrame::createOwning(target_, Rect(Vec2(), size), std::make_shared<TargetImage>(target_)));
    // Target images are addressed bottom row first (see Renderer.h), so a
    // sprite shows one upright only when flipped vertically.
    sprite_->setFlippedY(true);
    sprite_->setAnchorPoint(Vec2());
    return true;
}

RenderTexture::~RenderTexture() {
    // The image itself goes with the last holder of its frame (see TargetImage).
    if (drawing_) {
        if (Director* d = Director::peekInstance()) d->getRenderer().endRenderTarget(target_);
    }
}

void RenderTexture::beginTarget(bool clear, const Color4F& color) {
    if (drawing_) {
        logf(LogLevel::Error, "RenderTexture %s: begin while already drawing", target_.c_str());
        return;
    }
    drawing_ = true;
    Director::getInstance().getRenderer().beginRenderTarget(target_, getContentSize(), clear, color);
}

void RenderTexture::begin() { beginTarget(false, Color4F(0.f, 0.f, 0.f, 0.f)); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginTarget(true, Color4F(r, g, b, a)); }

void RenderTexture::end() {
    if (!drawing_) {
        logf(LogLevel::Error, "RenderTexture %s: end without begin", target_.c_str());
        return;
    }
    drawing_ = false;
    Director::getInstance().getRenderer().endRenderTarget(target_);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    begin();
    node->visit(Director::getInstance().getRenderer());
    end();
}

std::string RenderTexture::savePathFor(const std::string& fileName) {
    if (!fileName.empty() && fileName[0] == '/') return fileName;
    return FileUtils::getInstance().getWritablePath() + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    const std::string path = savePathFor(fileName);
    if (Director::getInstance().getRenderer().saveRenderTarget(target_, path)) return true;
    logf(LogLevel::Info, "RenderTexture %s: the render backend keeps no pixels; '%s' not written", target_.c_str(),
         path.c_str());
    return false;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (drawing_) {
        logf(LogLevel::Error, "RenderTexture %s: cannot draw itself into itself", target_.c_str());
        return;
    }
    Node::visit(renderer, parentToWorld);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    SpriteQuad q;
    if (!sprite_->makeQuad(sprite_->getNodeToParentTransform().concat(nodeToWorld), q)) return;
    q.node = this;
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    renderer.drawQuad(q);
}

}  // namespace engine
