#pragma once
// The view the game is shown in: its frame (the window or screen, in device
// pixels) and the design resolution the game lays itself out in, with the
// policy that fits one into the other. It turns frame pixels (origin top-left,
// y down: mice, touch screens) into design points (origin bottom-left, y up),
// so every input path reaches the game in the same coordinates.
//
// Policies (s = scale from design points to frame pixels):
//  EXACT_FIT    sx = fw/dw, sy = fh/dh (stretched); visible = design.
//  NO_BORDER    s = max(fw/dw, fh/dh); the design fills the frame and is cropped;
//               visible = frame / s, centred (visible origin > 0).
//  SHOW_ALL     s = min(fw/dw, fh/dh); the design is letterboxed in the frame;
//               visible = design.
//  FIXED_HEIGHT s = fh/dh; the design width becomes fw/s; visible = design.
//  FIXED_WIDTH  s = fw/dw; the design height becomes fh/s; visible = design.
// The design size reported after FIXED_* is the adjusted one.
//
// A Ref: the Director retains the view it is given. A windowed backend derives
// from it; this base has no window and never re-enters anything.
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// Bits per channel the host asks of the graphics context.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class GLView : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 640.f;
    static constexpr float kDefaultFrameHeight = 1136.f;

    // Autoreleased; frame 640 × 1136, design = frame, SHOW_ALL.
    static GLView* create(const std::string& viewName);

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }

    // Device pixels. Changing the frame refits the design resolution.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Sizes not above zero are refused with an error message.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design rectangle lands in the frame, in pixels, origin
    // bottom-left (may exceed the frame with NO_BORDER).
    const Rect& getViewportRect() const { return viewport_; }

    // Frame pixels (top-left origin, y down) to design points (y up) and back.
    Vec2 convertToDesign(const Vec2& framePoint) const;
    Vec2 convertToFrame(const Vec2& designPoint) const;

    // The attributes a windowed backend asks for when it makes its context.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

protected:
    explicit GLView(const std::string& viewName);
    void updateDesignResolution();

private:
    std::string viewName_;
    Size frameSize_{kDefaultFrameWidth, kDefaultFrameHeight};
    Size requestedDesignSize_{kDefaultFrameWidth, kDefaultFrameHeight};
    Size designSize_{kDefaultFrameWidth, kDefaultFrameHeight};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewport_{0.f, 0.f, kDefaultFrameWidth, kDefaultFrameHeight};
};

}  // namespace engine
