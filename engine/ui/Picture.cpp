#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCover.h"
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

Rect subTextureRect(const SpriteFrame& frame, const Rect& part) {
    const Rect& tex = frame.getRect();
    if (!frame.isRotated()) return Rect(tex.origin + part.origin, part.size);
    // Stored turned clockwise: the upright point (x, y) lies at (h - y, x) of the storage.
    return Rect(tex.origin.x + tex.size.height - part.origin.y - part.size.height, tex.origin.y + part.origin.x,
                part.size.width, part.size.height);
}

namespace {

// One band of a nine-slice axis: source interval (picture pixels, from the
// low edge) and where it goes in the box.
struct Band {
    float s0, s1, d0, d1;
};

// The bands of one axis: the whole picture over the box, or the low inset,
// the middle and the high inset (the insets shrunk in proportion when the
// box is too small for both).
int bands(float picture, float lowInset, float highInset, float boxStart, float boxLength, Band out[3]) {
    if (lowInset <= 0.f && highInset <= 0.f) {
        out[0] = {0.f, picture, boxStart, boxStart + boxLength};
        return 1;
    }
    float lo = std::clamp(lowInset, 0.f, picture), hi = std::clamp(highInset, 0.f, picture);
    if (lo + hi > picture) {
        const float f = picture / (lo + hi);
        lo *= f;
        hi *= f;
    }
    float dlo = lo, dhi = hi;
    if (dlo + dhi > boxLength) {
        const float f = boxLength / (dlo + dhi);
        dlo *= f;
        dhi *= f;
    }
    float m0 = lo, m1 = picture - hi;
    if (m1 - m0 < 1.f) {  // no middle to stretch: the texel between the insets
        const float c = std::clamp((m0 + m1) / 2.f, 0.5f, std::max(0.5f, picture - 0.5f));
        m0 = c - 0.5f;
        m1 = c + 0.5f;
    }
    out[0] = {0.f, lo, boxStart, boxStart + dlo};
    out[1] = {m0, m1, boxStart + dlo, boxStart + boxLength - dhi};
    out[2] = {picture - hi, picture, boxStart + boxLength - dhi, boxStart + boxLength};
    return 3;
}

}  // namespace

void Picture::draw(Renderer& renderer, const Node* node, const AffineTransform& nodeToWorld, const Rect& box,
                   const Rect& visible, const Color4B& color) const {
    if (!frame_) return;
    const Size original = frame_->getOriginalSize();
    if (original.width <= 0.f || original.height <= 0.f || box.size.width <= 0.f || box.size.height <= 0.f) return;
    const Rect& tex = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // Where the trimmed rectangle lies in the untrimmed picture (y up).
    const Rect trimmed((original.width - tex.size.width) / 2.f + offset.x,
                       (original.height - tex.size.height) / 2.f + offset.y, tex.size.width, tex.size.height);
    Band columns[3], rows[3];
    const int nx = bands(original.width, insets_.left, insets_.right, box.origin.x, box.size.width, columns);
    const int ny = bands(original.height, insets_.bottom, insets_.top, box.origin.y, box.size.height, rows);

    SpriteQuad q;
    q.node = node;
    q.textureFile = frame_->getTextureFile();
    q.rotated = frame_->isRotated();
    q.nodeToWorld = nodeToWorld;
    q.color = color;
    // Drawn whole as one quad over a box that covers the design area: the
    // picture is the screen's backdrop (see Renderer.h).
    const bool whole = nx == 1 && ny == 1 && tex.size.width >= original.width && tex.size.height >= original.height &&
                       visible == box;
    q.coversScreen = whole && coversArea(box, nodeToWorld, Director::getInstance().getWinSize());
    for (int j = ny - 1; j >= 0; --j) {  // top row first, left to right: reading order
        for (int i = 0; i < nx; ++i) {
            const Band& bx = columns[i];
            const Band& by = rows[j];
            if (bx.d1 - bx.d0 <= 0.f || by.d1 - by.d0 <= 0.f || bx.s1 <= bx.s0 || by.s1 <= by.s0) continue;
            // The band's source that the picture really holds (trimming), then where it lands.
            const float sx0 = std::max(bx.s0, trimmed.getMinX()), sx1 = std::min(bx.s1, trimmed.getMaxX());
            const float sy0 = std::max(by.s0, trimmed.getMinY()), sy1 = std::min(by.s1, trimmed.getMaxY());
            if (sx1 <= sx0 || sy1 <= sy0) continue;
            const float kx = (bx.d1 - bx.d0) / (bx.s1 - bx.s0), ky = (by.d1 - by.d0) / (by.s1 - by.s0);
            const Rect full(bx.d0 + (sx0 - bx.s0) * kx, by.d0 + (sy0 - by.s0) * ky, (sx1 - sx0) * kx,
                            (sy1 - sy0) * ky);
            const Rect shown = full.intersection(visible);
            if (shown.size.width <= 0.f || shown.size.height <= 0.f) continue;
            // Back to the picture: the part of the source the shown rectangle covers.
            const float px0 = sx0 + (shown.getMinX() - full.getMinX()) / kx;
            const float px1 = sx0 + (shown.getMaxX() - full.getMinX()) / kx;
            const float py1 = sy0 + (shown.getMaxY() - full.getMinY()) / ky;
            const float py0 = sy0 + (shown.getMinY() - full.getMinY()) / ky;
            // Upright texture coordinates run from the trimmed picture's top-left, y down.
            const Rect part(px0 - trimmed.getMinX(), trimmed.getMaxY() - py1, px1 - px0, py1 - py0);
            q.textureRect = subTextureRect(*frame_, part);
            q.quad = shown;
            renderer.drawQuad(q);
        }
    }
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
