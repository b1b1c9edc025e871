#pragma once
// A widget that shows a string in a bitmap font (an AngelCode .fnt file, see
// engine/res/BMFont.h): digits of a coin counter, a score. Its size is the
// laid-out glyphs'. A font that cannot be read leaves the widget showing its
// string in the system font (as engine::Label does) with an error message
// naming the file. Touches are off by default.
//
// Ownership and re-entrancy: as Widget; drawing calls nothing back.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    ~TextBMFont() override;
    bool init() override;

    // False (font unchanged) when the file cannot be read.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const;
    void setString(const std::string& text);
    const std::string& getString() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void updateSize();
    RefPtr<Label> label_;  // detached: drawn by this widget
};

}  // namespace engine::ui
