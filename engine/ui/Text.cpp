/*
 * Wraps a detached Label that holds the string, font, colour, shadow and alignment, so the widget
 * stores no copy of them. Setters that can change the measured size write to the label and then
 * call updateSizeFromLabel, which copies the label's size to the widget. Drawing hands the label
 * and the widget to drawLabelFor. The accessors dereference label_ unchecked, so init must have
 * succeeded first; create sees to that.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Picture.h"

namespace engine::ui {

// A failed init is undone with a plain delete because the object is not in the autorelease pool
// yet. On success the caller gets an autoreleased object and must retain it or add it to a parent
// to keep it.
Text* Text::create() {
    auto* t = new Text();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Returns nullptr only when the plain create fails; a font size that the label refuses still gives
// a widget, at the size it had before.
Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::~Text() = default;

bool Text::init() {
    if (!Widget::init()) return false;
    // Starts with an empty string at size 20, so there is a label to measure before a setter runs.
    label_ = Label::createWithSystemFont("", "", 20.f);
    if (!label_) return false;
    Widget::ignoreContentAdaptWithSize(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateSizeFromLabel();
    return true;
}

// Has to run after a change to the text, font or text area, or the widget keeps its old content
// size.
void Text::updateSizeFromLabel() { setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    updateSizeFromLabel();
}
const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    updateSizeFromLabel();
}
float Text::getFontSize() const { return label_->getSystemFontSize(); }

void Text::setFontName(const std::string& name) {
    label_->setSystemFontName(name);
    updateSizeFromLabel();
}
const std::string& Text::getFontName() const { return label_->getSystemFontName(); }

// Colour and shadow setters skip the size update.
void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }
const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    label_->enableShadow(color, offset, blurRadius);
}
void Text::disableShadow() { label_->disableShadow(); }
bool Text::isShadowEnabled() const { return label_->isShadowEnabled(); }
const Color4B& Text::getShadowColor() const { return label_->getShadowColor(); }
const Size& Text::getShadowOffset() const { return label_->getShadowOffset(); }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    updateSizeFromLabel();
}
const Size& Text::getTextAreaSize() const { return label_->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    updateSizeFromLabel();
}
TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }
TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawLabelFor(*label_, *this, renderer, nodeToWorld);
}

Widget* Text::createCloneInstance() const { return Text::create(); }

// Writes straight to the label instead of through the widget's setters, so the size is taken over
// once, at the end. A model that is not a Text leaves this widget unchanged.
void Text::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const Text*>(model);
    if (!t) return;
    Label& from = *t->label_;
    label_->setSystemFontName(from.getSystemFontName());
    label_->setSystemFontSize(from.getSystemFontSize());
    label_->setTextColor(from.getTextColor());
    if (from.isShadowEnabled()) {
        // The blur radius has no getter on Text, so it is read from the model's label.
        label_->enableShadow(from.getShadowColor(), from.getShadowOffset(), from.getShadowBlurRadius());
    } else {
        label_->disableShadow();
    }
    label_->setDimensions(from.getDimensions().width, from.getDimensions().height);
    label_->setHorizontalAlignment(from.getHorizontalAlignment());
    label_->setVerticalAlignment(from.getVerticalAlignment());
    label_->setString(from.getString());
    updateSizeFromLabel();
}

}  // namespace engine::ui
