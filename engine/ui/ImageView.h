#pragma once
// A widget that shows one picture: a frame of the sprite-frame cache or a
// picture file (see Picture::load). Its size is the picture's unless
// ignoreContentAdaptWithSize(false), which stretches the picture to the size
// set. Touches are off by default. A picture found nowhere leaves the image
// empty (nothing drawn) with a warning naming the widget and the picture.
//
// Ownership and re-entrancy: as Widget; drawing calls nothing back.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Returns whether the picture was found.
    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.getName(); }
    SpriteFrame* getSpriteFrame() const { return picture_.getFrame(); }
    // Nine-slice insets (see Picture); all 0 stretches the whole picture.
    void setCapInsets(const CapInsets& insets) { picture_.setCapInsets(insets); }
    const CapInsets& getCapInsets() const { return picture_.getCapInsets(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    Picture picture_;
};

}  // namespace engine::ui
