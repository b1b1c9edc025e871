#include "engine/render/ScreenCover.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMostCopies = 64.f;  // a side; a window hundreds of columns wide is no window
}  // namespace

bool coversArea(const Rect& box, const AffineTransform& nodeToWorld, const Size& area) {
    if (nodeToWorld.b != 0.f || nodeToWorld.c != 0.f) return false;
    constexpr float kSlack = 2.f;
    const Rect world = nodeToWorld.apply(box);
    return world.getMinX() <= kSlack && world.getMinY() <= kSlack && world.getMaxX() >= area.width - kSlack &&
           world.getMaxY() >= area.height - kSlack;
}

std::vector<SpriteQuad> screenCover(const SpriteQuad& quad, const Rect& output) {
    SpriteQuad base = quad;
    base.coversScreen = false;
    const AffineTransform& t = quad.nodeToWorld;
    if (quad.textureFile.empty()) {
        base.quad = output;
        base.nodeToWorld = AffineTransform::identity();
        return {base};
    }
    std::vector<SpriteQuad> out{base};
    if (t.b != 0.f || t.c != 0.f) return out;
    const Rect world = t.apply(quad.quad);
    const float step = world.size.width;
    if (!(step > 0.f) || !std::isfinite(step)) return out;
    // Copies k steps to the left (k < 0) and right; an odd one is mirrored.
    // A gap of a rounding error's width needs no copy.
    auto copies = [step](float gap) {
        const float n = std::ceil(gap / step - 1e-3f);
        return std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.f, kMostCopies)) : 0;
    };
    const int left = copies(world.getMinX() - output.getMinX());
    const int right = copies(output.getMaxX() - world.getMaxX());
    for (int k = -left; k <= right; ++k) {
        if (k == 0) continue;
        SpriteQuad copy = base;
        copy.nodeToWorld.tx += static_cast<float>(k) * step;
        if (k % 2 != 0) copy.flipX = !copy.flipX;
        out.push_back(copy);
    }
    return out;
}

}  // namespace engine
