/*
 * Draws a push button from three pictures and a label it holds outside the node tree. The size
 * follows the normal picture while the button adapts to its content; at draw time the widget's
 * state picks one picture, and the label is painted over it. init() must have succeeded before the
 * button is used, because the title methods and draw() use title_ without a null test.
 */
#include "engine/ui/Button.h"

#include "engine/base/AffineTransform.h"

namespace engine::ui {

namespace {
constexpr float kDefaultTitleSize = 30.f;
}

Button* Button::create() {
    auto* b = new Button();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    // Calls the base version by name to set the flag without Button's override, which would also
    // resize from a picture not loaded yet.
    Widget::ignoreContentAdaptWithSize(true);
    title_ = Label::createWithSystemFont("", "", kDefaultTitleSize);
    if (!title_) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    const bool ok = normal_.load(name, type, "Button '" + getName() + "'");
    // Runs even when the load failed, so the size follows what normal_ holds afterwards. The
    // pressed and disabled loaders have no such step because the size comes from the normal
    // picture alone.
    adaptSize();
    return ok;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return pressed_.load(name, type, "Button '" + getName() + "'");
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return disabled_.load(name, type, "Button '" + getName() + "'");
}

void Button::adaptSize() {
    if (isIgnoreContentAdaptWithSize()) setContentSize(normal_.getSize());
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

// dimmed comes back true in one case: the button has to look disabled but has no disabled picture,
// so the normal one is returned to be drawn dimmed. The disabled look is tested first and thus
// wins over a highlight. The result refers to a member and lives no longer than the button.
const Picture& Button::shownPicture(bool& dimmed) const {
    dimmed = false;
    if (!showsNormalLook()) {
        if (!disabled_.empty()) return disabled_;
        dimmed = true;
        return normal_;
    }
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

const std::string& Button::getShownTextureName() const {
    bool dimmed = false;
    return shownPicture(dimmed).getName();
}

void Button::setTitleText(const std::string& text) { title_->setString(text); }
const std::string& Button::getTitleText() const { return title_->getString(); }
void Button::setTitleFontSize(float size) { title_->setSystemFontSize(size); }
float Button::getTitleFontSize() const { return title_->getSystemFontSize(); }
void Button::setTitleFontName(const std::string& name) { title_->setSystemFontName(name); }
const std::string& Button::getTitleFontName() const { return title_->getSystemFontName(); }
void Button::setTitleColor(const Color3B& color) { title_->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const {
    const Color4B& c = title_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    bool dimmed = false;
    const Picture& picture = shownPicture(dimmed);
    picture.draw(renderer, this, nodeToWorld, Rect(0.f, 0.f, s.width, s.height), displayedColorOf(*this, dimmed));
    if (title_->getString().empty()) return;
    // The title's box is centred on the button.
    const Size& t = title_->getContentSize();
    // The label has no parent to place it, so its transform is built here: a 120 by 30 title on a
    // 200 by 80 button starts at (40, 25) in button space, which nodeToWorld then maps to the
    // world.
    const AffineTransform at =
        AffineTransform::translation((s.width - t.width) / 2.f, (s.height - t.height) / 2.f).concat(nodeToWorld);
    drawLabelFor(*title_, *this, renderer, at);
}

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::setCapInsets(const CapInsets& insets) {
    normal_.setCapInsets(insets);
    pressed_.setCapInsets(insets);
    disabled_.setCapInsets(insets);
}

void Button::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const Button*>(model);
    if (!b) return;
    normal_ = b->normal_;
    pressed_ = b->pressed_;
    disabled_ = b->disabled_;
    setTitleText(b->getTitleText());
    setTitleFontSize(b->getTitleFontSize());
    setTitleFontName(b->getTitleFontName());
    // Copies the four-channel colour directly; going through getTitleColor() and setTitleColor()
    // would drop the alpha and force 255.
    title_->setTextColor(b->title_->getTextColor());
    // Needed because assigning normal_ above does not resize the button by itself.
    adaptSize();
}

}  // namespace engine::ui
