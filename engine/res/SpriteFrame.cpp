/*
 * Builds autoreleased frames through two factories, the second of which calls the first and then
 * attaches an owner whose lifetime follows the frame's.
 */
#include "engine/res/SpriteFrame.h"

namespace engine {

// A size with only one positive side, such as 64 by 0, is replaced as a whole by the rectangle's
// size, not side by side.
SpriteFrame::SpriteFrame(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : textureFile_(textureFile),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size) {}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame(textureFile, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createOwning(const std::string& textureFile, const Rect& rect,
                                       std::shared_ptr<void> owner) {
    SpriteFrame* frame = create(textureFile, rect);
    frame->owner_ = std::move(owner);
    return frame;
}

}  // namespace engine
