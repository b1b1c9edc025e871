/*
 * Runs a paged help window with arrows and a row of dots. Loading records the resting places of
 * the body and the dots and fills in the page texts, so it has to come before the first show,
 * which relies on those positions. After that, a page turn by arrow or by swipe reaches
 * pageViewEvent, which works out the page in view from the scroll position and updates the arrows
 * and marker.
 */
#include "game/screens/UI_Com_HowToPlay.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/ui/PageView.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

const std::vector<std::string>& CUI_Com_HowToPlay::GetWidgetNames() const {
    static const std::vector<std::string> names = {
        "Bt_Close", "Bt_Left", "Bt_Right", "PageView", "Img0", "Img1", "Img2", "Img3", "Img4", "Img5", "Img6",
        "Page1", "Page2", "Page3", "Page4", "Page5", "Page6", "Label_Title", "Text_Explain", "imgBg"};
    return names;
}

engine::ui::PageView* CUI_Com_HowToPlay::Pages() { return dynamic_cast<engine::ui::PageView*>(GetNode("PageView")); }

bool CUI_Com_HowToPlay::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Close"), [this]() { onClose(); });
    screens::BindRelease(GetNode("Bt_Left"), [this]() { turnLeft(); });
    screens::BindRelease(GetNode("Bt_Right"), [this]() { turnRight(); });
    if (engine::Node* left = GetNode("Bt_Left")) left->setVisible(false);
    // Read once, before any slide moves the body; OnShowPre uses it as the end point.
    if (engine::Node* body = GetNode("imgBg")) m_bodyRest = body->getPosition();

    engine::ui::PageView* pages = Pages();
    if (pages) {
        pages->setCurrentPageIndex(0);
        pages->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType type) {
            pageViewEvent(static_cast<int>(type));
        });
    }
    m_dots.clear();
    for (int i = 1; i <= kMaxDots; ++i) {
        engine::Node* dot = GetNode("Img" + std::to_string(i));
        // A missing dot still takes a slot, so index 0 stays with Img1, index 1 with Img2 and so
        // on.
        m_dots.push_back(dot ? dot->getPosition() : engine::Vec2());
    }
    if (!pages) return true;
    for (size_t i = 0; i < pages->getPageCount(); ++i) {
        engine::Node* page = GetNode("Page" + std::to_string(i + 1));
        if (!page) continue;
        // Each page uses two consecutive ids, title then explanation: the third page (i = 2) takes
        // kFirstTextId + 4 and kFirstTextId + 5.
        const int id = kFirstTextId + 2 * static_cast<int>(i);
        // The search starts at the page because the label names repeat on each page.
        screens::SetText(CUIBase::SeekNodeFromRootNode(page, "Label_Title"), screens::LanguageText(id));
        screens::SetText(CUIBase::SeekNodeFromRootNode(page, "Text_Explain"), screens::LanguageText(id + 1));
    }
    return true;
}

void CUI_Com_HowToPlay::OnShowPre(void* tips, int len) {
    (void)len;
    // The requested page counts from 1; no record gives 0, which ends up on the first page.
    const int param = tips ? static_cast<const sCommonTips*>(tips)->param : 0;
    if (engine::Node* body = GetNode("imgBg")) {
        const engine::Vec2 start(m_bodyRest.x, -body->getContentSize().height * 0.5f);
        body->stopAllActions();
        body->setPosition(start);
        // Slides to the recorded rest point and not to the current position, so a show that
        // interrupts an earlier slide still ends in the right place.
        body->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_bodyRest)));
    }
    engine::ui::PageView* pages = Pages();
    if (!pages) return;
    const long count = static_cast<long>(pages->getPageCount());
    const long page = static_cast<long>(param) - 1;
    // A page number the set does not have opens the first page, with its arrows
    // and marker, so the dots never point at a page other than the one in view.
    const long shown = page >= count || page < 0 ? 0 : page;
    pages->setCurrentPageIndex(shown);
    if (count == 0) return;
    MoveMarker(static_cast<int>(shown));
    // With six pages, param 3 shows index 2 with both arrows, while param 7 falls back to index 0
    // with only the right one. A single page has neither.
    ShowArrows(shown != 0, shown != count - 1);
}

void CUI_Com_HowToPlay::turnLeft() {
    // The arithmetic is done in signed long, so index 0 gives -1 and not a huge wrapped number.
    // The left arrow is hidden on the first page, which keeps that request from being made there.
    if (engine::ui::PageView* pages = Pages()) pages->scrollToPage(static_cast<long>(pages->getCurrentPageIndex()) - 1);
}

void CUI_Com_HowToPlay::turnRight() {
    if (engine::ui::PageView* pages = Pages()) pages->scrollToPage(static_cast<long>(pages->getCurrentPageIndex()) + 1);
}

void CUI_Com_HowToPlay::pageViewEvent(int type) {
    // The arrows and marker follow the page view's own turning event, so turnLeft and turnRight do
    // not update them.
    if (type != static_cast<int>(engine::ui::PageView::EventType::TURNING)) return;
    engine::ui::PageView* pages = Pages();
    if (!pages || pages->getPageCount() == 0) return;
    engine::ui::Widget* first = pages->getPage(0);
    const int e = static_cast<int>(first->getContentSize().width);
    // The width is the divisor below, so zero must not get through.
    if (e <= 0) return;
    const float viewX = pages->convertToWorldSpace(engine::Vec2()).x;
    const float pageX = first->convertToWorldSpace(engine::Vec2()).x;
    // The distance scrolled: the first page moves left of the view as later pages come in, so this
    // grows by one page width per page.
    const int d = static_cast<int>(viewX - pageX);
    const int k = d / e;
    const int last = static_cast<int>(pages->getPageCount()) - 1;
    int page = k;
    // Rounds to the nearer page. With a width of 600, a distance of 1000 gives k = 1 and a
    // remainder of 400, more than 300, so page 2; a distance of 1250 gives k = 2 and a remainder
    // of 50, so page 2 again. A small pull before the first page gives a negative remainder and k
    // = 0, which stays on page 0.
    if (d % e > e * 0.5f) {
        page = k + 1;
        ShowArrows(page != 0, page != last);
    } else if (page == 0) {
        // Only the left arrow changes here; the right one keeps its state.
        if (engine::Node* left = GetNode("Bt_Left")) left->setVisible(false);
    } else if (page == last) {
        if (engine::Node* right = GetNode("Bt_Right")) right->setVisible(false);
    } else {
        ShowArrows(true, true);
    }
    MoveMarker(page);
}

void CUI_Com_HowToPlay::ShowArrows(bool left, bool right) {
    if (engine::Node* l = GetNode("Bt_Left")) l->setVisible(left);
    if (engine::Node* r = GetNode("Bt_Right")) r->setVisible(right);
}

void CUI_Com_HowToPlay::MoveMarker(int page) {
    engine::Node* marker = GetNode("Img0");
    // Page numbers without a recorded dot leave the marker where it was.
    if (!marker || page < 0 || page >= static_cast<int>(m_dots.size())) return;
    marker->setPosition(m_dots[static_cast<size_t>(page)]);
}
