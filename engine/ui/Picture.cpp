#include "engine/ui/Picture.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine::ui {

namespace {

// A frame for the whole picture file, or nullptr when it is missing or unreadable.
SpriteFrame* frameFromFile(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    const Texture2D::ImageInfo info = Texture2D::readImageInfo(path);
    if (!info.ok) return nullptr;
    return SpriteFrame::create(path, Rect(0.f, 0.f, float(info.width), float(info.height)));
}

}  // namespace

bool Picture::load(const std::string& name, TextureResType type, const std::string& owner) {
    clear();
    if (name.empty()) return false;
    SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name);
    if (!frame && type == TextureResType::LOCAL) frame = frameFromFile(name);
    if (!frame) {
        logf(LogLevel::Warning, "%s: picture '%s' is neither a sprite frame%s", owner.c_str(), name.c_str(),
             type == TextureResType::LOCAL ? " nor a readable picture file" : " (sheet not loaded?)");
        return false;
    }
    name_ = name;
    type_ = type;
    frame_ = frame;
    return true;
}

bool Picture::exists(const std::string& name, TextureResType type) {
    if (name.empty()) return false;
    if (SpriteFrameCache::getInstance().hasSpriteFrame(name)) return true;
    if (type != TextureResType::LOCAL) return false;
    RefPtr<SpriteFrame> frame = frameFromFile(name);
    return bool(frame);
}

void Picture::clear() {
    name_.clear();
    frame_.reset();
}

Size Picture::getSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

void Picture::draw(Renderer& renderer, const Node* node, const AffineTransform& nodeToWorld, const Rect& box,
                   const Color4B& color) const {
    draw(renderer, node, nodeToWorld, box, box, color);
}

void Picture::draw(Renderer& renderer, const Node* node, const AffineTransform& nodeToWorld, const Rect& box,
                   const Rect& visible, const Color4B& color) const {
    if (!frame_) return;
    const Size original = frame_->getOriginalSize();
    if (original.width <= 0.f || original.height <= 0.f || box.size.width <= 0.f || box.size.height <= 0.f) return;
    const Rect& tex = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // Where the trimmed rectangle lies in the untrimmed picture, then stretched over the box.
    const float sx = box.size.width / original.width;
    const float sy = box.size.height / original.height;
    const Rect trimmed((original.width - tex.size.width) / 2.f + offset.x,
                       (original.height - tex.size.height) / 2.f + offset.y, tex.size.width, tex.size.height);
    const Rect full(box.origin.x + trimmed.origin.x * sx, box.origin.y + trimmed.origin.y * sy,
                    trimmed.size.width * sx, trimmed.size.height * sy);
    const Rect shown = full.intersection(visible);
    if (shown.size.width <= 0.f || shown.size.height <= 0.f) return;

    SpriteQuad q;
    q.node = node;
    q.textureFile = frame_->getTextureFile();
    q.rotated = frame_->isRotated();
    q.quad = shown;
    // The same part of the texture (upright picture coordinates, y down).
    const float fx0 = (shown.getMinX() - full.getMinX()) / full.size.width;
    const float fw = shown.size.width / full.size.width;
    const float fyTop = (full.getMaxY() - shown.getMaxY()) / full.size.height;
    const float fh = shown.size.height / full.size.height;
    q.textureRect = Rect(tex.origin.x + fx0 * tex.size.width, tex.origin.y + fyTop * tex.size.height,
                         fw * tex.size.width, fh * tex.size.height);
    q.nodeToWorld = nodeToWorld;
    q.color = color;
    renderer.drawQuad(q);
}

namespace {

// Passes draws on with the owner named as the node that drew them.
class OwnerRenderer : public Renderer {
public:
    OwnerRenderer(Renderer& target, const Node& owner) : target_(target), owner_(owner) {}
    void drawQuad(const SpriteQuad& quad) override { target_.drawQuad(owned(quad)); }
    void drawText(const TextRun& text) override { target_.drawText(owned(text)); }
    void drawPrimitives(const PrimitiveBatch& batch) override { target_.drawPrimitives(owned(batch)); }
    void drawParticles(const ParticleBatch& batch) override { target_.drawParticles(owned(batch)); }

private:
    // A copy of the record that names the owner as the node that drew it.
    template <class Record>
    Record owned(const Record& record) const {
        Record r = record;
        r.node = &owner_;
        return r;
    }

    Renderer& target_;
    const Node& owner_;
};

}  // namespace

void drawLabelFor(Label& label, const Node& owner, Renderer& renderer, const AffineTransform& nodeToWorld) {
    label.setColor(owner.getDisplayedColor());
    label.setOpacity(owner.getDisplayedOpacity());
    OwnerRenderer proxy(renderer, owner);
    label.draw(proxy, nodeToWorld);
}

Color4B displayedColorOf(const Node& node, bool dim) {
    Color3B c = node.getDisplayedColor();
    if (dim) c = Color3B(mulByte(c.r, 128), mulByte(c.g, 128), mulByte(c.b, 128));
    return Color4B(c, node.getDisplayedOpacity());
}

}  // namespace engine::ui
