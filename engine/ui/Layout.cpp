/*
 * Draws a panel's background and wraps its subtree in an optional clip. visit() sets up the clip,
 * hands the panel and its children to Widget::visit(), then calls a hook for derived classes
 * before the clip is removed. The background is built in draw() from a fill and a picture, both
 * tinted with the panel's displayed colour.
 */
#include "engine/ui/Layout.h"

#include "engine/app/Director.h"
#include "engine/base/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCover.h"

namespace engine::ui {

Layout* Layout::create() {
    auto* l = new Layout();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layout::init() { return Widget::init(); }

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    if (name.empty()) {
        bgImage_.clear();
        return;
    }
    bgImage_.load(name, type, "Panel '" + getName() + "'");
}

Rect Layout::getClippingRectInWorld() const {
    const Size& s = getContentSize();
    return getNodeToWorldTransform().apply(Rect(0.f, 0.f, s.width, s.height));
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Widget::visit() takes the parent's transform, so the panel's own world transform is worked
    // out here for the clip and the hook.
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    const Size& s = getContentSize();
    if (clipping_) renderer.pushClip(world.apply(Rect(0.f, 0.f, s.width, s.height)));
    Widget::visit(renderer, parentToWorld);
    drawOverChildren(renderer, world);
    // Nothing between push and pop may return early or change clipping_, or the renderer's clip
    // stack would be left unbalanced.
    if (clipping_) renderer.popClip();
}

void Layout::drawOverChildren(Renderer&, const AffineTransform&) {}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    const Rect box(0.f, 0.f, s.width, s.height);
    // The fill is sent before the picture so that the picture lies over the colour.
    if (bgColorType_ == BackGroundColorType::SOLID) {
        const Color3B shown = getDisplayedColor();
        SpriteQuad q;
        q.node = this;
        q.quad = box;
        q.nodeToWorld = nodeToWorld;
        // bgOpacity_ enters the drawing only here, so it fades the fill and leaves the picture
        // alone.
        q.color = Color4B(mulByte(shown.r, bgColor_.r), mulByte(shown.g, bgColor_.g), mulByte(shown.b, bgColor_.b),
                          mulByte(getDisplayedOpacity(), bgOpacity_));
        q.coversScreen = coversArea(box, nodeToWorld, Director::getInstance().getWinSize());
        renderer.drawQuad(q);
    }
    bgImage_.draw(renderer, this, nodeToWorld, box, displayedColorOf(*this));
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    const auto* l = dynamic_cast<const Layout*>(model);
    if (!l) return;
    bgColorType_ = l->bgColorType_;
    bgColor_ = l->bgColor_;
    bgOpacity_ = l->bgOpacity_;
    bgImage_ = l->bgImage_;
    clipping_ = l->clipping_;
}

}  // namespace engine::ui
