#pragma once
// A named rectangle of a texture: the unit sprites, buttons and particles draw.
//
// A frame holds the texture's file name (not the texture itself: headless runs
// never decode pictures, and the render backend loads the file on first draw),
// the rectangle inside that texture in pixels, whether the packer stored it
// rotated by 90 degrees clockwise, and how the trimmed rectangle sits in the
// untrimmed picture (`offset` of its centre from the picture's centre, y up, and
// the picture's `originalSize`). Immutable once made; no re-entrant calls.
//
// A frame may also own the image it shows (createOwning): a render texture's
// frame does, so every sprite that shows the frame keeps the off-screen image
// alive, and the image is freed with the last of them, not with the render
// texture that drew it.
#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Autoreleased. An empty `originalSize` (either side 0) means the picture was
    // not trimmed: it is the rectangle's size.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated = false,
                               const Vec2& offset = {}, const Size& originalSize = {});
    // Autoreleased; `owner` is destroyed (and so frees what it holds) when the
    // frame is.
    static SpriteFrame* createOwning(const std::string& textureFile, const Rect& rect, std::shared_ptr<void> owner);

    const std::string& getTextureFile() const { return textureFile_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    std::string textureFile_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::shared_ptr<void> owner_;
};

}  // namespace engine
