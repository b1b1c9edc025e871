#pragma once
// A push button: a normal, a pressed and a disabled picture, and a title text
// drawn centred over them. Touch-enabled by default.
//
// Look, in this order: not enabled or not bright -> the disabled picture (the
// normal one drawn dimmed when there is none); pressed (a claimed finger is
// down inside it) -> the pressed picture (the normal one when there is none);
// otherwise the normal picture. A button that is not enabled takes no
// touches; one that is only not bright still does (a toggle shown "off").
//
// Size: the normal picture's, unless ignoreContentAdaptWithSize(false); every
// picture is stretched to the button's size. Pictures are found as in
// Picture::load.
//
// Ownership and re-entrancy: as Widget; the title is a text the button owns
// and draws itself (it is not a child).
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    ~Button() override;
    bool init() override;

    // --- Pictures -------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_.getName(); }
    const std::string& getPressedTextureName() const { return pressed_.getName(); }
    const std::string& getDisabledTextureName() const { return disabled_.getName(); }
    // The name of the picture the button shows now ("" when none).
    const std::string& getShownTextureName() const;
    // Nine-slice insets of all three pictures (see Picture).
    void setCapInsets(const CapInsets& insets);
    const CapInsets& getCapInsets() const { return normal_.getCapInsets(); }

    // --- Title -------------------------------------------------------------------
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Button() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    const Picture& shownPicture(bool& dimmed) const;
    void adaptSize();

    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    RefPtr<Label> title_;  // detached: drawn by the button
};

}  // namespace engine::ui
