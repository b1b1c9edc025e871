#pragma once
// A progress bar: a picture shown over the first `percent` of its width,
// growing from the left (Direction::LEFT, the default) or from the right.
// The percent is clamped to 0..100. The picture is found as in Picture::load;
// the bar's size is the picture's unless ignoreContentAdaptWithSize(false).
// Touches are off by default. With nine-slice insets (see Picture) the filled
// part is drawn as a nine-slice picture of its own width, so its rounded ends
// stay round at any percent; without, the picture is cut off at the percent.
//
// Ownership and re-entrancy: as Widget; drawing calls nothing back.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, float percent = 0.f);
    bool init() override;

    bool loadTexture(const std::string& image, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.getName(); }
    void setCapInsets(const CapInsets& insets) { picture_.setCapInsets(insets); }
    const CapInsets& getCapInsets() const { return picture_.getCapInsets(); }
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The part of the bar shown now, in node space.
    Rect getFilledRect() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    Picture picture_;
    float percent_ = 0.f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
