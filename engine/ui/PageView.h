#pragma once
// A row of full-size pages the finger swipes through, one page in view at a
// time. Page i sits at x = i × view width in the inner container, so with page
// k in view the container is at x = −k × width (page 0's world x is the view's
// minus k widths). Every page is resized to the view's size. The scroll bar is
// off by default.
//
// Turning: setCurrentPageIndex jumps at once and sends no event. scrollToPage
// moves the container to the page over kScrollDuration seconds of the
// Director's scheduler (virtual time in tests; the view must be running),
// then sends the page-turn event (EventType::TURNING, value 0) to the
// callback; the current page index changes when the move starts. A drag moves
// the container with the finger; on release it turns to the next or previous
// page when the finger travelled more than kTurnFraction of the width,
// otherwise back to the current page, and the event is sent at the end of that move too (every
// completed scroll reports, the game reads where it landed).
//
// A view removed mid-turn and added again finishes the turn (and sends its
// event) once it is back.
//
// Indexes past the last page are clamped to it and indexes below 0 to the
// first page, so "current − 1" on the first page (or "current + 1" on the
// last) stays where it is; with no pages nothing moves.
//
// Ownership: the inner container owns the pages. Re-entrancy: the event
// callback may scroll again, add or remove pages, or remove the view.
#include <functional>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING = 0 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    static constexpr float kScrollDuration = 0.3f;
    static constexpr float kTurnFraction = 0.25f;

    static PageView* create();
    bool init() override;

    // A page is any widget (a Layout usually); addChild adds a page too.
    void addPage(Widget* page);
    void insertPage(Widget* page, size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return entries(); }
    Widget* getPage(size_t index) const { return entryAt(index); }
    size_t getPageCount() const { return entries().size(); }

    size_t getCurrentPageIndex() const { return current_; }
    // Signed, so that a caller's "current − 1" from the first page is not
    // taken for a huge index (which would land on the last page).
    void setCurrentPageIndex(long index);
    void scrollToPage(long index);
    // Whether a turn is under way.
    bool isTurning() const { return turning_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    // A turn cut off by a cleanup (the view removed mid-turn) goes on when
    // the view is back on the screen.
    void onEnter() override;

protected:
    PageView() = default;
    Widget* createCloneInstance() const override;
    void copyClonedWidgetChildren(const Widget* model) override;

    void handlePress(const Vec2& worldPoint) override;
    void handleRelease(const Vec2& worldPoint) override;
    // The pages are the view's entries (ScrollView): laid out at each change.
    void entriesChanged() override { layoutPages(); }

private:
    void layoutPages();
    float pageX(size_t index) const;
    // `index` clamped to the pages (0 with none).
    size_t clampIndex(long index) const;
    void scheduleTurn();
    void stepTurn(float dt);
    void stopTurn();

    size_t current_ = 0;
    bool turning_ = false;
    float turnFrom_ = 0.f;
    float turnTo_ = 0.f;
    float turnElapsed_ = 0.f;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
