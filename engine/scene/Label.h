#pragma once
// A node that shows a text in a system font, with an optional drop shadow.
//
// There are no font files headlessly, so the content size is an estimate that
// layout code can rely on: each line is as wide as the sum of its characters'
// advances (0.6 × font size for a character below U+1100, 1.0 × font size for
// wider scripts such as CJK), and each line is 1.25 × font size high; lines
// are split at '\n'. A backend that can measure real text installs a measurer
// (setTextMeasurer) and the content size follows it. Fixed dimensions
// (setDimensions) override the measured size.
// The anchor defaults to the centre (0.5, 0.5). Drawing goes through the
// Renderer (drawText). Nothing here re-enters.
//
// A label can instead show its text in a bitmap font (createWithBMFont, an
// AngelCode .fnt file, engine/res/BMFont.h): its content size is then the laid
// out glyphs' (widest line × lines × line height; fixed dimensions still win),
// it draws one quad per glyph from the font's pages (Renderer::drawQuad) in
// the text colour × displayed colour and opacity, aligned in its box like the
// system-font text, and has no shadow. Characters the font lacks take no room
// and are named in a warning (once per label and character).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/BMFont.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // Measures `text` in the font; returns its size in points.
    using TextMeasurer = std::function<Size(const std::string& text, const std::string& fontName, float fontSize)>;

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);
    // A label in the bitmap font of `fntFile`; with a font that cannot be read,
    // a message and a system-font label (so the text still shows).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT);
    // Switches to the bitmap font of `fntFile`; false (font unchanged) when it
    // cannot be read. An empty name goes back to the system font.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    const BMFont* getBMFont() const { return bmFont_.get(); }
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Sizes not above zero are refused with an error message.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return fontName_; }

    // The text's own colour (white by default); multiplied by the node's
    // displayed colour and opacity when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // Offset in points (x right, y up); the blur radius is kept for backends.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2.f, -2.f),
                      int blurRadius = 0);
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlur_; }

    // A fixed box (0 × 0: size follows the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a) {
        hAlign_ = a;
        updateContentSize();
    }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The estimate described above (without a measurer installed).
    static Size estimateTextSize(const std::string& text, float fontSize);
    // Installs the process-wide measurer (empty: back to the estimate). Labels
    // made before keep their size until their text or font changes.
    static void setTextMeasurer(TextMeasurer measurer);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;

private:
    void updateContentSize();
    // The text colour × the displayed colour and opacity.
    Color4B displayedTextColor() const;
    void drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Color4B textColor_{255, 255, 255, 255};
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_{2.f, -2.f};
    int shadowBlur_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    std::string bmFontFile_;
    std::shared_ptr<const BMFont> bmFont_;
    BMFontLayout glyphs_;  // laid out when the text, font or alignment changes
    std::vector<uint32_t> warnedMissing_;  // characters already named in a warning
};

}  // namespace engine
