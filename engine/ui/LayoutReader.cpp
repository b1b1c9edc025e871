/*
 * Turns JSON text into a widget tree, all or nothing: the caller gets the complete tree or
 * nullptr. Both entry points end in buildDocument, which checks the version and then lets a
 * Builder walk down from "root". For each widget the walk makes the object from its "type", reads
 * that type's keys, then the common keys, then the children. The readers return optionals: an
 * empty one leaves the widget's own default in place, and a bad value also sets failed_, which
 * build tests before it goes on to the children. A picture that can't be found only logs a
 * warning.
 */
#include "engine/ui/LayoutReader.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {

using json = nlohmann::json;

// Reads one file's widgets; the first bad value stops the build and is logged once.
class Builder {
public:
    // The source only names the document in messages. Use one Builder per document, since failed_
    // is never reset.
    explicit Builder(std::string source) : source_(std::move(source)) {}

    bool failed() const { return failed_; }

    // Recording an error doesn't interrupt the caller: the key readers run on and may call this
    // again, and the early return keeps the log to the first error. The walk itself ends where
    // build returns nullptr.
    void fail(const std::string& path, const std::string& what) {
        if (failed_) return;
        failed_ = true;
        logf(LogLevel::Error, "layout '%s': %s: %s", source_.c_str(), path.c_str(), what.c_str());
    }

    // `depth` counts the widgets above this one; trees deeper than kMaxDepth
    // are refused (no layout needs them, and the build recurses).
    Widget* build(const json& obj, const std::string& path, int depth = 0);
    static constexpr int kMaxDepth = 64;

private:
    // --- Typed values: nullopt when absent, or (after fail) when of the wrong type.
    const json* find(const json& obj, const char* key) const {
        // A key whose value is JSON null counts as present, so "pos": null is a wrong type and not
        // the same as leaving "pos" out. The pointer refers into the parsed document and is valid
        // only while that lives.
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    std::optional<bool> boolean(const json& obj, const char* key, const std::string& path) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_boolean()) return bad(path, key, "expected true or false");
        return v->get<bool>();
    }

    std::optional<float> number(const json& obj, const char* key, const std::string& path) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_number()) return bad(path, key, "expected a number");
        // JSON numbers are held as doubles, so one like 1e39 is valid there but has no finite
        // float; the check below refuses it before it can reach a widget's geometry.
        const float f = v->get<float>();
        if (!std::isfinite(f)) return bad(path, key, "number out of range");
        return f;
    }

    // Both bounds are inclusive. An absent key passes through as nullopt without an error, and so
    // does a value that number() has already reported.
    std::optional<float> numberIn(const json& obj, const char* key, const std::string& path, float lo, float hi,
                                  const char* what) {
        std::optional<float> f = number(obj, key, path);
        if (f && !(*f >= lo && *f <= hi)) return bad(path, key, what);
        return f;
    }

    std::optional<int> integer(const json& obj, const char* key, const std::string& path) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        // True for signed and unsigned integers but not for 5.0, which the parser stores as a
        // floating-point number; whole numbers must be written without a decimal point.
        if (!v->is_number_integer()) return bad(path, key, "expected an integer");
        // An unsigned value past the signed range would read back negative.
        if (v->is_number_unsigned() && v->get<unsigned long long>() > INT32_MAX) {
            return bad(path, key, "integer out of range");
        }
        // Read as 64 bits first so that the range can be tested before narrowing: -3000000000 fits
        // here, lies below INT32_MIN and is refused instead of wrapping.
        const auto i = v->get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) return bad(path, key, "integer out of range");
        return int(i);
    }

    std::optional<std::string> string(const json& obj, const char* key, const std::string& path) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        if (!v->is_string()) return bad(path, key, "expected a string");
        return v->get<std::string>();
    }

    // [a, b] of numbers.
    std::optional<Vec2> pair(const json& obj, const char* key, const std::string& path, const char* what) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        // The size test has to come before the element tests: indexing a const json array past its
        // end is undefined.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
            return bad(path, key, what);
        }
        const Vec2 p((*v)[0].get<float>(), (*v)[1].get<float>());
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return bad(path, key, "number out of range");
        return p;
    }

    // A size key: [w, h], neither below 0.
    std::optional<Size> size(const json& obj, const char* key, const std::string& path) {
        // An empty result means absent or already reported, so nothing more is logged here. Zero
        // is allowed for either side.
        std::optional<Vec2> v = pair(obj, key, path, "expected [w, h]");
        if (!v) return std::nullopt;
        if (v->x < 0.f || v->y < 0.f) return bad(path, key, "expected [w, h] of numbers 0 or above");
        return Size(v->x, v->y);
    }

    // [r, g, b] (or [r, g, b, a] when `alpha`), each an integer 0..255.
    std::optional<Color4B> color(const json& obj, const char* key, const std::string& path, bool alpha) {
        const json* v = find(obj, key);
        if (!v) return std::nullopt;
        const char* what = alpha ? "expected [r, g, b] or [r, g, b, a] of integers 0..255"
                                 : "expected [r, g, b] of integers 0..255";
        if (!v->is_array() || v->size() < 3 || v->size() > (alpha ? 4u : 3u)) return bad(path, key, what);
        // Starts opaque, so the fourth value may be left out: [10, 20, 30] gives (10, 20, 30,
        // 255).
        uint8_t c[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            // The range is tested on the 64-bit value, before the cast to uint8_t could wrap it.
            // An unsigned number too big for long long reads back negative and is refused by the
            // same test.
            if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 255) {
                return bad(path, key, what);
            }
            c[i] = uint8_t(e.get<int>());
        }
        return Color4B(c[0], c[1], c[2], c[3]);
    }

    // One of `names` (each mapped to its value).
    template <class E>
    std::optional<E> choice(const json& obj, const char* key, const std::string& path,
                            const std::map<std::string, E>& names, const char* what) {
        std::optional<std::string> s = string(obj, key, path);
        if (!s) return std::nullopt;
        // The match is exact, including case: "Left" is not "left" and fails with `what`.
        auto it = names.find(*s);
        if (it == names.end()) return bad(path, key, what);
        return it->second;
    }

    // Logs and gives an empty value of any type.
    struct Bad {
        template <class T>
        operator std::optional<T>() const {  // NOLINT: converts to whichever optional is returned
            return std::nullopt;
        }
    };
    // Lets a reader log and leave in one statement. The Bad it returns converts to whichever
    // std::optional<T> the reader is declared to return, with T deduced from that return type. The
    // key is appended to the path, as in "root.pos".
    Bad bad(const std::string& path, const char* key, const std::string& what) {
        fail(path + "." + key, what);
        return {};
    }

    // capInsets [left, top, right, bottom]: numbers 0 or above.
    std::optional<CapInsets> insets(const json& obj, const std::string& path) {
        const json* v = find(obj, "capInsets");
        if (!v) return std::nullopt;
        const char* what = "expected [left, top, right, bottom] of numbers 0 or above";
        // Exactly four entries are needed; there is no short form for equal insets. Unlike the
        // other readers the key is fixed, so this one takes no key argument.
        if (!v->is_array() || v->size() != 4) return bad(path, "capInsets", what);
        float f[4];
        for (size_t i = 0; i < 4; ++i) {
            const json& e = (*v)[i];
            if (!e.is_number()) return bad(path, "capInsets", what);
            f[i] = e.get<float>();
            if (!std::isfinite(f[i]) || f[i] < 0.f) return bad(path, "capInsets", what);
        }
        CapInsets c;
        c.left = f[0];
        c.top = f[1];
        c.right = f[2];
        c.bottom = f[3];
        return c;
    }

    // A picture key: its name when the picture can be found; otherwise a
    // warning naming the file and the key, and nullopt (the widget goes
    // without it, the tree is still built).
    std::optional<std::string> picture(const json& obj, const char* key, const std::string& path) {
        std::optional<std::string> name = string(obj, key, path);
        // Covers two cases: no usable string (absent, or reported by string()), and an empty name,
        // which goes back to the caller without a lookup. Only a name that isn't empty is searched
        // for.
        if (!name || name->empty()) return name;
        if (Picture::exists(*name, TextureResType::LOCAL)) return name;
        logf(LogLevel::Warning, "layout '%s': %s.%s: picture '%s' is neither a sprite frame nor a picture file",
             source_.c_str(), path.c_str(), key, name->c_str());
        // failed_ stays false here, so the caller skips its load call and the walk goes on. A
        // value that isn't a string is different: string() has made that an error.
        return std::nullopt;
    }

    Widget* make(const std::string& type) const;
    void readCommon(Widget& w, const json& obj, const std::string& path);
    void readPanel(Layout& l, const json& obj, const std::string& path);
    void readScroll(ScrollView& v, const json& obj, const std::string& path);
    void readType(Widget& w, const std::string& type, const json& obj, const std::string& path);

    std::string source_;
    bool failed_ = false;
};

// Looks the type name up in a table built once, on first use. A new type needs an entry here and,
// if it has keys of its own, a branch in readType, which casts on the strength of the same name.
Widget* Builder::make(const std::string& type) const {
    static const std::map<std::string, std::function<Widget*()>> factories = {
        {"Node", [] { return Widget::create(); }},
        {"Panel", [] { return Layout::create(); }},
        {"Button", [] { return Button::create(); }},
        {"ImageView", [] { return ImageView::create(); }},
        {"Text", [] { return Text::create(); }},
        {"TextBMFont", [] { return TextBMFont::create(); }},
        {"TextField", [] { return TextField::create(); }},
        {"LoadingBar", [] { return LoadingBar::create(); }},
        {"ScrollView", [] { return ScrollView::create(); }},
        {"ListView", [] { return ListView::create(); }},
        {"PageView", [] { return PageView::create(); }},
    };
    auto it = factories.find(type);
    return it == factories.end() ? nullptr : it->second();
}

// Builds one widget and, by recursion, everything below it. On an error it returns nullptr and
// each caller up the chain does the same, so a half-built tree never gets out. Nothing is deleted
// on those paths, because the widgets are autoreleased.
Widget* Builder::build(const json& obj, const std::string& path, int depth) {
    // The root has depth 0, so depth 64 is still built and 65 is refused.
    if (depth > kMaxDepth) {
        fail(path, "widgets nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!obj.is_object()) {
        fail(path, "expected a widget object");
        return nullptr;
    }
    const json* typeValue = find(obj, "type");
    if (!typeValue) {
        fail(path + ".type", "missing");
        return nullptr;
    }
    if (!typeValue->is_string()) {
        fail(path + ".type", "expected a string");
        return nullptr;
    }
    const std::string type = typeValue->get<std::string>();
    Widget* w = make(type);
    if (!w) {
        fail(path + ".type", "unknown type '" + type + "'");
        return nullptr;
    }
    // The name first, so messages about pictures can name the widget.
    if (std::optional<std::string> name = string(obj, "name", path)) w->setName(*name);
    // From here on messages carry the name as well, and children extend this path: a button
    // BtClose, third child of an unnamed root, reports as "root.children[2](BtClose)".
    const std::string here = w->getName().empty() ? path : path + "(" + w->getName() + ")";
    // Type keys are read before common ones, which also decides the error that gets logged when
    // both groups hold a bad value.
    readType(*w, type, obj, here);
    readCommon(*w, obj, here);
    // The readers above return nothing, so this is where their errors, and a bad "name", take
    // effect. Testing before the children avoids building a subtree that would be thrown away.
    if (failed_) return nullptr;

    const json* children = find(obj, "children");
    if (children) {
        if (!children->is_array()) {
            fail(here + ".children", "expected an array of widgets");
            return nullptr;
        }
        // Array order is the order of adding. By now the parent has its own keys, so a list view,
        // for example, lays out its items with the final direction and margin.
        for (size_t i = 0; i < children->size(); ++i) {
            Widget* child = build((*children)[i], here + ".children[" + std::to_string(i) + "]", depth + 1);
            if (!child) return nullptr;
            // The child is complete at this point, so its "z" has been read and can be passed on;
            // adding it earlier would use the default z-order.
            w->addChild(child, child->getLocalZOrder());
        }
    }
    return w;
}

// Applies the keys shared by all types. A setter runs only if its key is present and valid, so
// what the class or readType set before stays otherwise. "size" is not handled here because its
// effect differs by type.
void Builder::readCommon(Widget& w, const json& obj, const std::string& path) {
    if (auto v = pair(obj, "anchor", path, "expected [ax, ay]")) w.setAnchorPoint(*v);
    if (auto v = pair(obj, "pos", path, "expected [x, y]")) w.setPosition(*v);
    // The form is chosen by the value's type: a number scales both axes, and anything else must be
    // a pair, so a string gets the message that names both forms.
    if (const json* s = find(obj, "scale")) {
        if (s->is_number()) {
            if (auto v = number(obj, "scale", path)) w.setScale(*v);
        } else if (auto v = pair(obj, "scale", path, "expected a number or [sx, sy]")) {
            w.setScale(v->x, v->y);
        }
    }
    if (auto v = number(obj, "rotation", path)) w.setRotation(*v);
    if (auto v = integer(obj, "z", path)) w.setLocalZOrder(*v);
    if (auto v = integer(obj, "tag", path)) w.setTag(*v);
    if (auto v = integer(obj, "actionTag", path)) w.setActionTag(*v);
    if (auto v = boolean(obj, "visible", path)) w.setVisible(*v);
    if (auto v = integer(obj, "opacity", path)) {
        // Checked before the cast, which would wrap silently: 300 would become 44.
        if (*v < 0 || *v > 255) {
            fail(path + ".opacity", "expected an integer 0..255");
        } else {
            w.setOpacity(uint8_t(*v));
        }
    }
    if (auto v = color(obj, "color", path, false)) w.setColor(Color3B(v->r, v->g, v->b));
    if (auto v = boolean(obj, "cascadeOpacity", path)) w.setCascadeOpacityEnabled(*v);
    if (auto v = boolean(obj, "cascadeColor", path)) w.setCascadeColorEnabled(*v);
    if (auto v = boolean(obj, "touchEnabled", path)) w.setTouchEnabled(*v);
    if (auto v = boolean(obj, "swallowTouches", path)) w.setSwallowTouches(*v);
    if (auto v = boolean(obj, "enabled", path)) w.setEnabled(*v);
    if (auto v = boolean(obj, "bright", path)) w.setBright(*v);
}

// Reads the background keys for Panel and for the three scrolling types, whose classes can be
// passed as Layout.
void Builder::readPanel(Layout& l, const json& obj, const std::string& path) {
    if (auto v = picture(obj, "image", path)) l.setBackGroundImage(*v);
    if (auto v = insets(obj, path)) l.setBackGroundImageCapInsets(*v);
    // Giving a colour also switches the solid fill on. "bgOpacity" alone sets the opacity but
    // leaves the fill type as it was.
    if (auto v = color(obj, "bgColor", path, false)) {
        l.setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        l.setBackGroundColor(Color3B(v->r, v->g, v->b));
    }
    if (auto v = integer(obj, "bgOpacity", path)) {
        if (*v < 0 || *v > 255) {
            fail(path + ".bgOpacity", "expected an integer 0..255");
        } else {
            l.setBackGroundColorOpacity(uint8_t(*v));
        }
    }
    if (auto v = boolean(obj, "clipping", path)) l.setClippingEnabled(*v);
    if (auto v = size(obj, "size", path)) l.setContentSize(*v);
}

void Builder::readScroll(ScrollView& v, const json& obj, const std::string& path) {
    static const std::map<std::string, ScrollView::Direction> directions = {
        {"vertical", ScrollView::Direction::VERTICAL}, {"horizontal", ScrollView::Direction::HORIZONTAL}};
    if (auto d = choice(obj, "direction", path, directions, "expected \"vertical\" or \"horizontal\"")) {
        v.setDirection(*d);
    }
    if (auto b = boolean(obj, "scrollBar", path)) v.setScrollBarEnabled(*b);
}

// Reads the keys that depend on the type. The static_casts are unchecked and rely on `type` being
// the string that make() built `w` from; call it with no other pairing. A key that the matching
// branch doesn't read is ignored.
void Builder::readType(Widget& w, const std::string& type, const json& obj, const std::string& path) {
    if (type == "Node") {
        if (auto v = size(obj, "size", path)) w.setContentSize(*v);
    } else if (type == "Panel") {
        readPanel(static_cast<Layout&>(w), obj, path);
    } else if (type == "ScrollView") {
        auto& v = static_cast<ScrollView&>(w);
        readPanel(v, obj, path);
        readScroll(v, obj, path);
        // Read after readPanel, so the view has its own size before the inner container gets one.
        if (auto s = size(obj, "innerSize", path)) v.setInnerContainerSize(*s);
    } else if (type == "ListView") {
        // There is no "innerSize" here: ListView::doLayout works the inner size out from the items
        // and would overwrite it.
        auto& v = static_cast<ListView&>(w);
        readPanel(v, obj, path);
        readScroll(v, obj, path);
        if (auto m = number(obj, "itemMargin", path)) v.setItemsMargin(*m);
    } else if (type == "PageView") {
        // Takes the panel keys only; "direction" and "scrollBar" have no effect on a page view.
        readPanel(static_cast<PageView&>(w), obj, path);
    } else if (type == "Button") {
        auto& b = static_cast<Button&>(w);
        if (auto v = picture(obj, "image", path)) b.loadTextureNormal(*v);
        if (auto v = picture(obj, "pressed", path)) b.loadTexturePressed(*v);
        if (auto v = picture(obj, "disabled", path)) b.loadTextureDisabled(*v);
        if (auto v = insets(obj, path)) b.setCapInsets(*v);
        // "title" wins whenever it is present, even if it is empty. "text" is then not looked at,
        // so a wrong type there goes unreported.
        if (auto v = string(obj, "title", path)) {
            b.setTitleText(*v);
        } else if (auto t = string(obj, "text", path)) {
            b.setTitleText(*t);  // the generic text key, for layouts written that way
        }
        if (auto v = numberIn(obj, "fontSize", path, 0.001f, 1e6f, "expected a number above 0")) b.setTitleFontSize(*v);
        if (auto v = string(obj, "fontName", path)) b.setTitleFontName(*v);
        if (auto v = color(obj, "titleColor", path, false)) b.setTitleColor(Color3B(v->r, v->g, v->b));
        if (auto v = size(obj, "size", path)) {
            // An explicit size turns off adapting to the content, so that the given size holds.
            // Without the key the flag stays as the class set it. ImageView and LoadingBar do the
            // same.
            b.ignoreContentAdaptWithSize(false);
            b.setContentSize(*v);
        }
    } else if (type == "ImageView") {
        auto& i = static_cast<ImageView&>(w);
        if (auto v = picture(obj, "image", path)) i.loadTexture(*v);
        if (auto v = insets(obj, path)) i.setCapInsets(*v);
        if (auto v = size(obj, "size", path)) {
            i.ignoreContentAdaptWithSize(false);
            i.setContentSize(*v);
        }
    } else if (type == "LoadingBar") {
        static const std::map<std::string, LoadingBar::Direction> directions = {
            {"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}};
        auto& b = static_cast<LoadingBar&>(w);
        if (auto v = picture(obj, "image", path)) b.loadTexture(*v);
        if (auto v = insets(obj, path)) b.setCapInsets(*v);
        if (auto v = numberIn(obj, "percent", path, 0.f, 100.f, "expected a number 0..100")) b.setPercent(*v);
        if (auto d = choice(obj, "direction", path, directions, "expected \"left\" or \"right\"")) b.setDirection(*d);
        if (auto v = size(obj, "size", path)) {
            b.ignoreContentAdaptWithSize(false);
            b.setContentSize(*v);
        }
    } else if (type == "TextBMFont") {
        auto& t = static_cast<TextBMFont&>(w);
        if (auto v = string(obj, "font", path)) t.setFntFile(*v);
        if (auto v = string(obj, "text", path)) t.setString(*v);
    } else if (type == "Text" || type == "TextField") {
        static const std::map<std::string, TextHAlignment> hAligns = {
            {"left", TextHAlignment::LEFT}, {"center", TextHAlignment::CENTER}, {"right", TextHAlignment::RIGHT}};
        static const std::map<std::string, TextVAlignment> vAligns = {
            {"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}};
        // Text and TextField share this branch, so TextField must stay derived from Text for this
        // cast to hold. `field` is null for a plain Text and selects the steps that differ.
        auto& t = static_cast<Text&>(w);
        auto* field = type == "TextField" ? static_cast<TextField*>(&w) : nullptr;
        if (auto v = string(obj, "fontName", path)) t.setFontName(*v);
        if (auto v = numberIn(obj, "fontSize", path, 0.001f, 1e6f, "expected a number above 0")) t.setFontSize(*v);
        if (auto v = color(obj, "textColor", path, true)) {
            if (field) {
                // Called through the TextField pointer, so name lookup starts in TextField and not
                // in Text.
                field->setTextColor(*v);
            } else {
                t.setTextColor(*v);
            }
        }
        // The colour and offset keys are read only when "shadow" is true; otherwise they are
        // ignored, even with bad values. The defaults are opaque black, 2 to the right and 2 down
        // (y points up).
        if (auto v = boolean(obj, "shadow", path); v && *v) {
            Color4B shadowColor(0, 0, 0, 255);
            Size offset(2.f, -2.f);
            if (auto c = color(obj, "shadowColor", path, true)) shadowColor = *c;
            // Read with pair() because size() would refuse negative offsets such as the default
            // -2.
            if (auto o = pair(obj, "shadowOffset", path, "expected [x, y]")) offset = Size(o->x, o->y);
            t.enableShadow(shadowColor, offset);
        }
        if (auto a = choice(obj, "hAlign", path, hAligns, "expected \"left\", \"center\" or \"right\"")) {
            t.setTextHorizontalAlignment(*a);
        }
        if (auto a = choice(obj, "vAlign", path, vAligns, "expected \"top\", \"center\" or \"bottom\"")) {
            t.setTextVerticalAlignment(*a);
        }
        if (auto v = size(obj, "size", path)) t.setTextAreaSize(*v);
        if (field) {
            if (auto v = string(obj, "placeholder", path)) field->setPlaceHolder(*v);
            if (auto v = integer(obj, "maxLength", path)) {
                if (*v < 0) {
                    fail(path + ".maxLength", "expected an integer 0 or above");
                } else {
                    // Zero is valid and means no limit: the length is stored and the limit
                    // switched off. This comes before "text", so setString runs with the limit
                    // already set.
                    field->setMaxLength(*v);
                    field->setMaxLengthEnabled(*v > 0);
                }
            }
            if (auto v = string(obj, "text", path)) field->setString(*v);
        } else if (auto v = string(obj, "text", path)) {
            t.setString(*v);
        }
    }
}

// Checks the outer object, then builds from "root". The version is tested first, so a document in
// another format gets one clear message before any widget is made. It must be an integer: 1.0 is
// refused.
Widget* buildDocument(const json& doc, const std::string& source) {
    Builder builder(source);
    if (!doc.is_object()) {
        builder.fail("(document)", "expected an object with \"version\" and \"root\"");
        return nullptr;
    }
    auto version = doc.find("version");
    if (version == doc.end()) {
        builder.fail("version", "missing");
        return nullptr;
    }
    if (!version->is_number_integer() || version->get<long long>() != LayoutReader::kVersion) {
        builder.fail("version", "unsupported (expected " + std::to_string(LayoutReader::kVersion) + ")");
        return nullptr;
    }
    auto root = doc.find("root");
    if (root == doc.end()) {
        builder.fail("root", "missing");
        return nullptr;
    }
    Widget* w = builder.build(*root, "root");
    return builder.failed() ? nullptr : w;
}

}  // namespace

// The file name doubles as the source name in later messages.
Widget* LayoutReader::createFromFile(const std::string& file) {
    std::string text;
    if (!FileUtils::getInstance().getContents(file, text)) {
        logf(LogLevel::Error, "layout '%s': (file): not found or unreadable", file.c_str());
        return nullptr;
    }
    return createFromString(text, file);
}

Widget* LayoutReader::createFromString(const std::string& text, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        logf(LogLevel::Error, "layout '%s': (text): not JSON at byte %zu", source.c_str(), size_t(e.byte));
        return nullptr;
    } catch (const json::exception& e) {
        // The parser's other refusals (a number too large for a double).
        logf(LogLevel::Error, "layout '%s': (text): not readable JSON: %s", source.c_str(), e.what());
        return nullptr;
    }
    return buildDocument(doc, source);
}

}  // namespace engine::ui
