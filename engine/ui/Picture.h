#pragma once
// One picture a widget shows (a button state, an image, a panel background, a
// loading bar): a sprite frame taken from the sprite-frame cache or made from
// a picture file, drawn stretched over a box of the widget's node space.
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
