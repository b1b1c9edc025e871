#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Label::TextMeasurer& measurer() {
    static Label::TextMeasurer m;
    return m;
}

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes count as
// one narrow character each, so a broken string still gets a size.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
    if (c >= 0x80 && extra == 0) return '?';
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * unsigned(b) + 127) / 255); }

}  // namespace

Label* Label::create() {
    Label* l = new Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    Label* l = create();
    if (!l) return nullptr;
    l->fontName_ = fontName;
    if (fontSize > 0.f)
        l->fontSize_ = fontSize;
    else
        logf(LogLevel::Error, "Label: font size %g refused for '%s'", fontSize, text.c_str());
    l->text_ = text;
    l->updateContentSize();
    return l;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

void Label::setSystemFontSize(float size) {
    if (!(size > 0.f)) {
        logf(LogLevel::Error, "Label: font size %g refused for '%s'", size, text_.c_str());
        return;
    }
    fontSize_ = size;
    updateContentSize();
}

void Label::setSystemFontName(const std::string& name) {
    fontName_ = name;
    updateContentSize();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = blurRadius;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    updateContentSize();
}

Size Label::estimateTextSize(const std::string& text, float fontSize) {
    float widest = 0.f, line = 0.f;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.f;
            ++lines;
            continue;
        }
        line += (cp < 0x1100 ? 0.6f : 1.0f) * fontSize;
    }
    widest = std::max(widest, line);
    return {widest, lines * fontSize * 1.25f};
}

void Label::setTextMeasurer(TextMeasurer m) { measurer() = std::move(m); }

void Label::updateContentSize() {
    Size size = measurer() ? measurer()(text_, fontName_, fontSize_) : estimateTextSize(text_, fontSize_);
    if (dimensions_.width > 0.f) size.width = dimensions_.width;
    if (dimensions_.height > 0.f) size.height = dimensions_.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (text_.empty()) return;
    const Color3B c = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    TextRun t;
    t.node = this;
    t.text = text_;
    t.fontName = fontName_;
    t.fontSize = fontSize_;
    t.box = Rect(Vec2(), getContentSize());
    t.alignX = hAlign_ == TextHAlignment::LEFT ? 0.f : hAlign_ == TextHAlignment::CENTER ? 0.5f : 1.f;
    t.alignY = vAlign_ == TextVAlignment::BOTTOM ? 0.f : vAlign_ == TextVAlignment::CENTER ? 0.5f : 1.f;
    t.color = Color4B(mul(textColor_.r, c.r), mul(textColor_.g, c.g), mul(textColor_.b, c.b), mul(textColor_.a, opacity));
    t.shadow = shadow_;
    t.shadowColor = Color4B(shadowColor_.r, shadowColor_.g, shadowColor_.b, mul(shadowColor_.a, opacity));
    t.shadowOffset = shadowOffset_;
    t.nodeToWorld = nodeToWorld;
    renderer.drawText(t);
}

}  // namespace engine
