/*
 * Shows one picture in a widget, sizing the widget to the picture while it adapts to its content,
 * and fitting the picture to the widget's box at draw time.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    ImageView* v = create();
    if (v) v->loadTexture(image, type);
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    // Bypasses the override below, which would also set the size from a still empty picture.
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::loadTexture(const std::string& image, TextureResType type) {
    const bool ok = picture_.load(image, type, "ImageView '" + getName() + "'");
    // Done whether or not the load succeeded, so the size follows what picture_ now holds.
    if (isIgnoreContentAdaptWithSize()) setContentSize(picture_.getSize());
    return ok;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Turning the flag off keeps the current size until another is set.
    if (ignore) setContentSize(picture_.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    picture_.draw(renderer, this, nodeToWorld, Rect(0.f, 0.f, s.width, s.height),
                  displayedColorOf(*this, !isBright()));
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    if (const auto* v = dynamic_cast<const ImageView*>(model)) picture_ = v->picture_;
}

}  // namespace engine::ui
