/*
 * Fits a design resolution into a frame and converts points between the two. Both size setters
 * store their input, then run updateDesignResolution, which derives the scales, reported design
 * size and viewport together. The visible-area getters and point conversions read those derived
 * values, so they follow the latest accepted sizes and policy.
 */
#include "engine/app/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

GLView::GLView(const std::string& viewName) : viewName_(viewName) {}

GLView* GLView::create(const std::string& viewName) {
    auto* view = new GLView(viewName);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    // The negated test refuses NaN too; updateDesignResolution divides by values derived from
    // these sizes.
    if (!(width > 0.f && height > 0.f)) {
        logf(LogLevel::Error, "GLView '%s': frame size %gx%g refused", viewName_.c_str(), width, height);
        return;
    }
    frameSize_ = {width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f && height > 0.f)) {
        logf(LogLevel::Error, "GLView '%s': design resolution %gx%g refused", viewName_.c_str(), width, height);
        return;
    }
    // Kept apart from designSize_, which FIXED_* policies adjust, so a later frame change refits
    // from the request, not from an earlier result.
    requestedDesignSize_ = {width, height};
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    const float fw = frameSize_.width, fh = frameSize_.height;
    float dw = requestedDesignSize_.width, dh = requestedDesignSize_.height;
    float sx = fw / dw, sy = fh / dh;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            // Frame 1000x600 with design 400x300 gives scale 2, so the width becomes 500.
            dw = fw / sx;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            dh = fh / sy;
            break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    designSize_ = {dw, dh};
    const float vw = dw * sx, vh = dh * sy;
    // With NO_BORDER the same sizes give scale 2.5 and a 1000x750 viewport, so its y is -75.
    viewport_ = Rect((fw - vw) / 2.f, (fh - vh) / 2.f, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size v = getVisibleSize();
        return {(designSize_.width - v.width) / 2.f, (designSize_.height - v.height) / 2.f};
    }
    return {};
}

Vec2 GLView::convertToDesign(const Vec2& framePoint) const {
    // Flips y first, since viewport_ is measured from the bottom. In that NO_BORDER case frame y
    // 600 becomes (0 + 75) / 2.5 = 30, the visible origin's y.
    const float yUp = frameSize_.height - framePoint.y;
    return {(framePoint.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_};
}

Vec2 GLView::convertToFrame(const Vec2& designPoint) const {
    const float yUp = designPoint.y * scaleY_ + viewport_.origin.y;
    return {designPoint.x * scaleX_ + viewport_.origin.x, frameSize_.height - yUp};
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

}  // namespace engine
