#pragma once
// One picture a widget shows (a button state, an image, a panel background, a
// loading bar): a sprite frame taken from the sprite-frame cache or made from
// a picture file, drawn stretched over a box of the widget's node space.
//
// Nine-slice pictures: with cap insets set, the picture is cut into a 3 × 3
// grid at the insets (pixels of the untrimmed picture from its left, top,
// right and bottom edges) and drawn as up to nine quads: the corners keep
// their size, the top and bottom edges stretch across, the left and right
// edges up and down, and the middle both ways. When the box is smaller than
// two opposite insets, both shrink in proportion. An inset pair that leaves
// no middle (a pill 64 wide with insets 32 and 32) stretches the one texel
// column or row between them. Every backend sees the nine quads as ordinary
// records.
//
// A picture drawn whole (no slices, untrimmed, all of it shown) over a box
// that covers the design area is the screen's backdrop: its record is marked
// SpriteQuad::coversScreen, so a window goes on with it beside its column
// (engine/render/ScreenCover.h).
//
// Not a node: the widget that holds it draws it from its own draw(), so the
// records the renderer gets carry that widget (and its name) and the widget's
// displayed colour and opacity. The picture retains its frame. Nothing here
// re-enters.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/res/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Renderer;
struct AffineTransform;
}  // namespace engine

namespace engine::ui {

// Insets of a nine-slice picture, in pixels from each edge; all 0: stretch
// the whole picture.
struct CapInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool empty() const { return left <= 0.f && top <= 0.f && right <= 0.f && bottom <= 0.f; }
    bool operator==(const CapInsets& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The part of `frame`'s texture that shows the upright sub-rectangle `part`
// of its trimmed picture (pixels from the trimmed picture's top-left, y
// down), as a SpriteQuad's textureRect: for a frame stored rotated, the
// origin moves to where that part lies in the turned storage.
Rect subTextureRect(const SpriteFrame& frame, const Rect& part);

class Picture {
public:
    // PLIST: the frame of that name from the sprite-frame cache. LOCAL: the
    // frame cache first (layouts name frames and files alike), then a picture
    // file through FileUtils. An empty name clears the picture. A name found
    // nowhere clears it too and logs a warning naming `owner` and the picture.
    // Returns whether a picture is shown.
    bool load(const std::string& name, TextureResType type, const std::string& owner);
    // Whether load would find the picture (silent).
    static bool exists(const std::string& name, TextureResType type);
    void clear();

    bool empty() const { return !frame_; }
    const std::string& getName() const { return name_; }
    TextureResType getType() const { return type_; }
    SpriteFrame* getFrame() const { return frame_.get(); }
    // The untrimmed picture size (0 × 0 when empty).
    Size getSize() const;

    // Kept across load() and clear(): a widget's insets apply to whatever
    // picture it shows.
    void setCapInsets(const CapInsets& insets) { insets_ = insets; }
    const CapInsets& getCapInsets() const { return insets_; }

    // Draws the picture stretched over `box` (node space of `node`), clipped
    // to the part of the box in `visible` (node space; used by the loading
    // bar), in `color`. Nothing is drawn when empty or the visible part is
    // empty.
    void draw(Renderer& renderer, const Node* node, const AffineTransform& nodeToWorld, const Rect& box,
              const Color4B& color) const;
    void draw(Renderer& renderer, const Node* node, const AffineTransform& nodeToWorld, const Rect& box,
              const Rect& visible, const Color4B& color) const;

private:
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    RefPtr<SpriteFrame> frame_;
    CapInsets insets_;
};

// Draws a label that is not in the tree (a widget's own text) as part of
// `owner`: the label takes the owner's displayed colour and opacity, and the
// records the renderer gets name the owner. `nodeToWorld` maps the label's
// node space (origin at its box's bottom-left).
void drawLabelFor(Label& label, const Node& owner, Renderer& renderer, const AffineTransform& nodeToWorld);

// The widget's displayed colour and opacity as one colour (alpha = opacity),
// dimmed to half brightness when `dim`.
Color4B displayedColorOf(const Node& node, bool dim = false);

}  // namespace engine::ui
