/*
 * Keeps the typed string apart from what the inherited label shows, which is either that string or
 * the placeholder. Changes to string, colours or placeholder end in showCurrent, which picks the
 * text and colour to display. A single file-level pointer records the field that has the keyboard;
 * insertText and deleteBackward work only on that field. Events go out through fire after the
 * state has changed, so a listener sees the new state.
 */
#include "engine/ui/TextField.h"

#include <limits>

#include "engine/base/Utf8.h"
#include "engine/event/Touch.h"

namespace engine::ui {

namespace {

// Not retained, so the destructor must clear it or it would dangle.
TextField* g_attached = nullptr;

// The first `n` code points of `s` (malformed bytes count as one each).
std::string firstCodePoints(const std::string& s, size_t n) {
    // A byte offset that moves one whole code point per step, so the cut never splits a character:
    // for "héllo" and n = 2 it stops at 3, giving "hé".
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) nextCodePoint(s, i, 0xFFFD);
    return s.substr(0, i);
}

size_t codePointCount(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) nextCodePoint(s, i, 0xFFFD);
    return count;
}

}  // namespace

TextField* TextField::create() {
    auto* t = new TextField();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setPlaceHolder(placeholder);
    return t;
}

// Clears the pointer without firing an event: fire would retain and hand out an object already
// being destroyed.
TextField::~TextField() {
    if (g_attached == this) g_attached = nullptr;
}

bool TextField::init() {
    if (!Text::init()) return false;
    setTouchEnabled(true);
    showCurrent();
    return true;
}

// No limit is expressed as the largest size_t, so callers need no special case.
size_t TextField::limit() const {
    return maxLengthEnabled_ && maxLength_ > 0 ? size_t(maxLength_) : std::numeric_limits<size_t>::max();
}

// The Text:: qualifiers matter: this class's own setString and setTextColor call showCurrent, so
// unqualified calls would recurse without end.
void TextField::showCurrent() {
    const bool empty = string_.empty();
    Text::setTextColor(empty ? placeholderColor_ : textColor_);
    Text::setString(empty ? placeholder_ : string_);
}

void TextField::setString(const std::string& text) {
    string_ = firstCodePoints(text, limit());
    showCurrent();
}

size_t TextField::getStringLength() const { return codePointCount(string_); }

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    showCurrent();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    showCurrent();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    showCurrent();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Setting the string to itself applies the new limit: "hello" with a limit of 3 becomes "hel".
    // The cut characters are lost, and raising the limit later does not restore them.
    setString(string_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length;
    setString(string_);
}

// --- Keyboard ----------------------------------------------------------------------

void TextField::attachWithIME() {
    if (g_attached == this || !isEnabled()) return;
    // The old field's detach event fires before this field is recorded, so it comes ahead of the
    // attach event.
    if (g_attached) g_attached->detachWithIME();
    g_attached = this;
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (g_attached != this) return;
    // Cleared before the event, so isAttached() is already false in the listener and a nested
    // detach returns at once.
    g_attached = nullptr;
    fire(EventType::DETACH_WITH_IME);
}

bool TextField::isAttached() const { return g_attached == this; }

TextField* TextField::getAttached() { return g_attached; }

void TextField::insertText(const std::string& text) {
    if (!isAttached()) return;
    // The min keeps the unsigned subtraction from wrapping. With a limit of 5 and 3 characters
    // typed, room is 2, so "abc" adds "ab".
    size_t room = limit() - std::min(limit(), getStringLength());
    std::string added;
    for (size_t i = 0; i < text.size() && room > 0;) {
        const size_t start = i;
        const uint32_t cp = nextCodePoint(text, i, 0xFFFD);
        if (cp == '\n' || cp == '\r') break;  // one line only
        // Control characters are skipped without using up room.
        if (cp < 0x20 || cp == 0x7F) continue;
        added.append(text, start, i - start);
        --room;
    }
    if (added.empty()) return;
    string_ += added;
    showCurrent();
    fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!isAttached() || string_.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. For "aé", bytes 61 C3
    // A9, end goes from 2 to 1 and the erase leaves "a".
    size_t end = string_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(string_[end]) & 0xC0) == 0x80) --end;
    string_.erase(end);
    showCurrent();
    fire(EventType::DELETE_BACKWARD);
}

void TextField::fire(EventType type) {
    if (!eventCallback_) return;
    // The listener may remove the field or replace the callback, so both the field and a copy of
    // the callback are held until the call returns.
    RefPtr<Widget> keep(this);
    EventCallback callback = eventCallback_;
    callback(this, type);
}

void TextField::setEnabled(bool enabled) {
    // Disabling comes first, so a listener that tries to attach again during the detach event is
    // refused.
    Text::setEnabled(enabled);
    if (!enabled) detachWithIME();
}

void TextField::onExit() {
    detachWithIME();
    Text::onExit();
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    // Decided before the base handler, whose callbacks could move or disable the field. isRunning
    // is checked afterwards because they may also have removed it.
    const bool click = !touchTakenByParent() && isEnabled() && hitTest(touch->getLocation());
    Text::onTouchEnded(touch, event);
    if (click && isRunning()) attachWithIME();
}

// --- Copies ---------------------------------------------------------------------------

Widget* TextField::createCloneInstance() const { return TextField::create(); }

void TextField::copySpecialProperties(const Widget* model) {
    // The base copies what the model's label shows, which may be the placeholder and its colour;
    // showCurrent below sets the display again from the copied fields. The event callback and the
    // keyboard attachment are not copied here.
    Text::copySpecialProperties(model);
    const auto* t = dynamic_cast<const TextField*>(model);
    if (!t) return;
    placeholder_ = t->placeholder_;
    placeholderColor_ = t->placeholderColor_;
    textColor_ = t->textColor_;
    maxLengthEnabled_ = t->maxLengthEnabled_;
    maxLength_ = t->maxLength_;
    string_ = t->string_;
    showCurrent();
}

}  // namespace engine::ui
