/*
 * Clips or stretches one Picture according to a clamped percentage and keeps the widget's size in
 * step with that picture. Loading and the adapt flag both set the content size, getFilledRect
 * derives the shown strip from it, and draw passes that strip to the picture. Nothing is cached
 * between frames, so a new percent or direction shows at the next draw.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(image);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    // Called on the base, so the override's resize to the still empty picture is skipped.
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

bool LoadingBar::loadTexture(const std::string& image, TextureResType type) {
    const bool ok = picture_.load(image, type, "LoadingBar '" + getName() + "'");
    // Runs after a failed load too: the picture is then empty and the bar becomes 0 × 0.
    if (isIgnoreContentAdaptWithSize()) setContentSize(picture_.getSize());
    return ok;
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore) setContentSize(picture_.getSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN would slip through the clamp and draw nothing or everything.
    percent_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

Rect LoadingBar::getFilledRect() const {
    const Size& s = getContentSize();
    const float w = s.width * percent_ / 100.f;
    // At width 200 and 25 percent, w is 50: LEFT fills x 0 to 50, RIGHT 150 to 200.
    return direction_ == Direction::LEFT ? Rect(0.f, 0.f, w, s.height) : Rect(s.width - w, 0.f, w, s.height);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (percent_ <= 0.f) return;
    const Size& s = getContentSize();
    const Color4B color = displayedColorOf(*this, !isBright());
    if (!picture_.getCapInsets().empty()) {
        picture_.draw(renderer, this, nodeToWorld, getFilledRect(), color);
        return;
    }
    picture_.draw(renderer, this, nodeToWorld, Rect(0.f, 0.f, s.width, s.height), getFilledRect(), color);
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const LoadingBar*>(model);
    if (!b) return;
    picture_ = b->picture_;
    percent_ = b->percent_;
    direction_ = b->direction_;
}

}  // namespace engine::ui
