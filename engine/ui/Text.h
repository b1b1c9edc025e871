#pragma once
// A widget that shows a string in a system font: font name and size, text
// colour, an optional drop shadow and alignment. Its size is the text's
// measured size (engine::Label's estimate, or the installed measurer) unless
// a fixed text area is set (setTextAreaSize), in which the text is aligned.
// Touches are off by default.
//
// The text colour is multiplied by the widget's displayed colour and
// opacity when drawn. The text is drawn by the widget itself (one text run
// carrying the widget), not by a child node, so game code may add its own
// children to a text without them being mistaken for it.
//
// Ownership and re-entrancy: as Widget; drawing calls nothing back.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Sizes not above zero are refused with an error message.
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2.f, -2.f),
                      int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const;
    const Color4B& getShadowColor() const;
    const Size& getShadowOffset() const;

    // A fixed box (0 × 0: the size follows the text).
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // The label that lays the text out (detached; drawn by this widget).
    Label& label() const { return *label_; }
    // The widget takes the label's size.
    void updateSizeFromLabel();

private:
    RefPtr<Label> label_;
};

}  // namespace engine::ui
