#pragma once
// A one-line text input: the string typed so far, a placeholder shown (in the
// placeholder colour) while the string is empty, and an optional maximum
// length in characters (UTF-8 code points). Touch-enabled by default: a click
// attaches it to the keyboard; typed text arrives through insertText and
// deleteBackward, which the window (or a script) calls on the attached field.
// At most one field is attached at a time (getAttached()); attaching another
// detaches the first; a field that is destroyed or made not enabled detaches.
//
// setString is the program's own write: it is cut to the maximum length too
// but fires no event. insertText keeps only printable text up to the first
// line break and drops what would pass the maximum length.
//
// The event callback gets (sender, type) after each attach, detach, insert or
// delete that changed something.
//
// Ownership and re-entrancy: as Text. The event callback may change or remove
// the field.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class TextField : public Text {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;

    // The typed text (Text::setString/getString hold what is shown).
    void setString(const std::string& text);
    const std::string& getString() const { return string_; }
    // Length in characters.
    size_t getStringLength() const;

    // The colour of the typed text (the placeholder has its own).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }

    // A maximum of 0 or below, or the switch off, means no limit. Turning the
    // limit on cuts a longer string.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    // --- Keyboard ------------------------------------------------------------------
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;
    static TextField* getAttached();
    // Both do nothing unless this field is attached.
    void insertText(const std::string& text);
    void deleteBackward();

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    void setEnabled(bool enabled) override;
    // A field leaving the screen lets go of the keyboard.
    void onExit() override;

protected:
    TextField() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onTouchEnded(Touch* touch, Event* event) override;

private:
    size_t limit() const;
    void showCurrent();
    void fire(EventType type);

    std::string string_;
    std::string placeholder_;
    Color4B placeholderColor_{166, 166, 166, 255};
    Color4B textColor_{255, 255, 255, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
