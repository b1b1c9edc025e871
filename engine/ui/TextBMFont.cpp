/*
 * Shows a string through a detached Label that is given a bitmap font file. Changing the font or
 * the string goes to the label first, then updateSize copies the label's new size to the widget,
 * and draw passes both to drawLabelFor.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/ui/Picture.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

// The result of setFntFile is ignored here, so an unreadable font still yields a widget; call
// setFntFile directly to learn of the failure.
TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* t = create();
    if (!t) return nullptr;
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

TextBMFont::~TextBMFont() = default;

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;
    Widget::ignoreContentAdaptWithSize(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool TextBMFont::setFntFile(const std::string& fntFile) {
    const bool ok = label_->setBMFontFilePath(fntFile);
    updateSize();
    return ok;
}

const std::string& TextBMFont::getFntFile() const { return label_->getBMFontFilePath(); }

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    updateSize();
}

const std::string& TextBMFont::getString() const { return label_->getString(); }

void TextBMFont::updateSize() { setContentSize(label_->getContentSize()); }

void TextBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawLabelFor(*label_, *this, renderer, nodeToWorld);
}

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

// A model with no font path leaves this label's font alone, which avoids trying to load an empty
// path. The size is updated once, after font and string are both in place.
void TextBMFont::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const TextBMFont*>(model);
    if (!t) return;
    if (!t->getFntFile().empty()) label_->setBMFontFilePath(t->getFntFile());
    label_->setString(t->getString());
    updateSize();
}

}  // namespace engine::ui
