#pragma once
// A panel: a rectangular widget that groups others, with an optional
// background (a solid colour or a picture stretched to its size) and optional
// clipping of its children to its rectangle. Touches are off by default; a
// touch-enabled panel that lets touches pass through (setSwallowTouches(false))
// sees touches without hiding them from what lies below.
//
// A colour fill or a background picture that covers the whole design area
// (an upright panel of the design size: the dim behind a popup, a curtain, a
// backdrop) stands for the screen: it goes to the renderer marked so
// (SpriteQuad::coversScreen, engine/render/ScreenCover.h), and a window that
// shows the game in a column covers the bars beside the column with it too.
//
// Clipping pushes the panel's rectangle (its screen-aligned hull in world
// space) on the renderer's clip stack while its children draw, and hit tests
// of widgets below it only succeed inside it (Widget::hitTest).
//
// Ownership and re-entrancy: as Widget; drawing calls nothing back.
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    // --- Background -----------------------------------------------------------
    void setBackGroundColorType(BackGroundColorType type) { bgColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return bgColorType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    // Multiplies the panel's displayed opacity for the colour fill only.
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // The picture is stretched to the panel's size; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { bgImage_.clear(); }
    const std::string& getBackGroundImageName() const { return bgImage_.getName(); }
    bool hasBackGroundImage() const { return !bgImage_.empty(); }
    // Nine-slice insets of the background picture (see Picture).
    void setBackGroundImageCapInsets(const CapInsets& insets) { bgImage_.setCapInsets(insets); }
    const CapInsets& getBackGroundImageCapInsets() const { return bgImage_.getCapInsets(); }

    // --- Clipping ----------------------------------------------------------------
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    // The panel's rectangle in world coordinates (screen-aligned hull).
    Rect getClippingRectInWorld() const;

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Layout() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // Drawn after the children, inside the clip (a scroll view's bar).
    virtual void drawOverChildren(Renderer& renderer, const AffineTransform& nodeToWorld);

private:
    BackGroundColorType bgColorType_ = BackGroundColorType::NONE;
    Color3B bgColor_{255, 255, 255};
    uint8_t bgOpacity_ = 255;
    Picture bgImage_;
    bool clipping_ = false;
};

}  // namespace engine::ui
