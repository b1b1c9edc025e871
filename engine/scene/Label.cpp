/*
 * Shows text either as bitmap-font glyphs or as a system-font run, depending on whether bmFont_ is
 * set. Changes to text, font or dimensions go through updateContentSize, which lays out or
 * measures the text and sets the content size; draw then relies on that stored result. Code that
 * changes one of these fields must call it too, or the glyphs and box go stale.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// One measurer serves all labels. As a function-local static it is built at first use, so it can
// be set during static initialisation; while it is empty, the estimate is used.
Label::TextMeasurer& measurer() {
    static Label::TextMeasurer m;
    return m;
}

// Where a line (or the text) sits across its box: 0 left / bottom, 0.5 centre, 1 right / top.
float alignFactor(TextHAlignment a) { return a == TextHAlignment::LEFT ? 0.f : a == TextHAlignment::CENTER ? 0.5f : 1.f; }
float alignFactor(TextVAlignment a) { return a == TextVAlignment::BOTTOM ? 0.f : a == TextVAlignment::CENTER ? 0.5f : 1.f; }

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
    // A refused size, NaN included, leaves the default in place and the label is still made.
    if (fontSize > 0.f)
        l->fontSize_ = fontSize;
    else
        logf(LogLevel::Error, "Label: font size %g refused for '%s'", fontSize, text.c_str());
    l->text_ = text;
    l->updateContentSize();
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment) {
    Label* l = create();
    if (!l) return nullptr;
    l->hAlign_ = alignment;
    l->text_ = text;
    // A successful font load has already updated the size, so only a failed one needs it here; the
    // label then falls back to system text.
    if (!l->setBMFontFilePath(fntFile)) l->updateContentSize();
    return l;
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    if (fntFile.empty()) {
        bmFontFile_.clear();
        bmFont_.reset();
        updateContentSize();
        return true;
    }
    // Loaded into a local first, so a failed load leaves the label's present font and file name as
    // they were.
    std::shared_ptr<const BMFont> font = BMFont::load(fntFile);
    if (!font) return false;  // BMFont named the file
    bmFontFile_ = fntFile;
    bmFont_ = std::move(font);
    // The new font may lack characters the old one had, so the record of those already reported
    // starts again.
    warnedMissing_.clear();
    updateContentSize();
    return true;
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
    // Written as a negation so that NaN is refused too; size <= 0 would let it through.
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
    // Zero leaves that side to the text's own size, and negative values are turned into zero.
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    updateContentSize();
}

// Widest line by number of lines: "Hi" at size 20 is 2 x 0.6 x 20 = 24 wide and 1.25 x 20 = 25
// high. Empty text has zero width but still one line's height, and a trailing newline adds a line.
Size Label::estimateTextSize(const std::string& text, float fontSize) {
    float widest = 0.f, line = 0.f;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        // A malformed byte counts as one narrow character, so a broken string still gets a size.
        const uint32_t cp = nextCodePoint(text, i, '?');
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

// Existing labels are not measured again here; each picks up the new measurer at its next size
// update.
void Label::setTextMeasurer(TextMeasurer m) { measurer() = std::move(m); }

void Label::updateContentSize() {
    Size size;
    if (bmFont_) {
        glyphs_ = bmFont_->layout(text_, alignFactor(hAlign_));
        size = glyphs_.size;
        // Each missing character is named once per label, not at every change
        // of a counting label's text.
        std::vector<uint32_t> fresh;
        for (uint32_t cp : glyphs_.missing) {
            if (std::find(warnedMissing_.begin(), warnedMissing_.end(), cp) == warnedMissing_.end()) {
                fresh.push_back(cp);
                warnedMissing_.push_back(cp);
            }
        }
        if (!fresh.empty()) {
            std::string codes;
            // Builds a list such as "U+0041, U+1F600": codes are padded to at least four hex
            // digits, and the comma is added only after the first.
            for (uint32_t cp : fresh) codes += (codes.empty() ? "U+" : ", U+") + [cp] {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(cp));
                return std::string(buf);
            }();
            logf(LogLevel::Warning, "Label: font '%s' has no glyph for %s (in '%s')", bmFontFile_.c_str(),
                 codes.c_str(), text_.c_str());
        }
    } else {
        // Drops glyphs left from an earlier bitmap font.
        glyphs_ = BMFontLayout();
        size = measurer() ? measurer()(text_, fontName_, fontSize_) : estimateTextSize(text_, fontSize_);
    }
    // Each side is overridden on its own: text of 24 x 25 with dimensions (100, 0) gets a 100 x 25
    // box.
    if (dimensions_.width > 0.f) size.width = dimensions_.width;
    if (dimensions_.height > 0.f) size.height = dimensions_.height;
    setContentSize(size);
}

Color4B Label::displayedTextColor() const {
    const Color3B c = getDisplayedColor();
    return Color4B(mulByte(textColor_.r, c.r), mulByte(textColor_.g, c.g), mulByte(textColor_.b, c.b),
                   mulByte(textColor_.a, getDisplayedOpacity()));
}

void Label::drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // With a box 100 wide and text 60 wide, the shift is 0 for left, 20 for centre and 40 for
    // right. Text wider than the box gives a negative shift, so centred text spills over evenly on
    // both sides.
    const Size box = getContentSize();
    // The laid-out text sits in the box (larger with fixed dimensions) by the alignment.
    const Vec2 shift((box.width - glyphs_.size.width) * alignFactor(hAlign_),
                     (box.height - glyphs_.size.height) * alignFactor(vAlign_));
    SpriteQuad q;
    q.node = this;
    q.nodeToWorld = nodeToWorld;
    q.color = displayedTextColor();
    for (const PlacedGlyph& g : glyphs_.glyphs) {
        if (g.quad.size.width <= 0.f || g.quad.size.height <= 0.f) continue;  // a space
        // Set for each glyph, because glyphs of one text may lie on different font pages.
        q.textureFile = bmFont_->getPageFile(g.page);
        q.textureRect = g.textureRect;
        q.quad = Rect(g.quad.origin + shift, g.quad.size);
        renderer.drawQuad(q);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Empty text can still have a nonzero box, but there is nothing to draw in it.
    if (text_.empty()) return;
    if (bmFont_) {
        drawGlyphs(renderer, nodeToWorld);
        return;
    }
    const uint8_t opacity = getDisplayedOpacity();
    TextRun t;
    t.node = this;
    t.text = text_;
    t.fontName = fontName_;
    t.fontSize = fontSize_;
    t.box = Rect(Vec2(), getContentSize());
    t.alignX = alignFactor(hAlign_);
    t.alignY = alignFactor(vAlign_);
    t.color = displayedTextColor();
    t.shadow = shadow_;
    // The shadow fades with the label's displayed opacity but keeps its own colour, without the
    // tint that displayedTextColor applies to the text.
    t.shadowColor = Color4B(shadowColor_.r, shadowColor_.g, shadowColor_.b, mulByte(shadowColor_.a, opacity));
    t.shadowOffset = shadowOffset_;
    t.nodeToWorld = nodeToWorld;
    renderer.drawText(t);
}

}  // namespace engine
