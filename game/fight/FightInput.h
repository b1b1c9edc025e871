#pragma once
// CFightInput: the letter input of the play screen. It turns a finger dragged
// over the letter ring into an ordered selection of ring positions, draws a
// thick smooth line through the selected letters to the finger, shows the
// letters chosen so far in the word preview above the ring, and on release
// hands the selection to the puzzle unit (CFightUnitBase::checkTopic), colours
// the line by the verdict and fades it out.
//
// Wiring: the puzzle unit makes the input and Create-s it with three panels of
// the play screen: the ring ("panelOperate", which holds the buttons
// "ImgOperate%d" whose action tags are their ring positions), the line panel
// ("Panel_Node", at the world origin: the line is drawn in world coordinates)
// and the preview container ("Panel_Tips", holding "panelTip1".."panelTip7",
// each with "Img_Letter%d" letters and "imgItme%d" background pieces, the
// name spelled so). Active() starts a level, Close() ends it.
//
// Touches: one listener with scene-graph priority on the ring panel, which does
// not swallow, so the buttons around the ring still get their taps. A touch that
// begins anywhere is followed, so a drag that starts beside the ring and slides
// onto a letter still spells; while the input is closed (between a completed
// level and the next start) touches are ignored. A touch the system takes away
// (a call, the app sent to the background, the browser claiming the gesture) is
// no word attempt: its selection and line are dropped unjudged, so the next touch
// starts afresh.
//
// Owns the line node (a child of the line panel) and the listener; the panels and
// the unit are not owned. Main thread only. onTouchesEnded calls the unit's
// checkTopic, which may complete the level and so Close this input from inside.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
namespace ui {
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace engine

class CDrawNodeEx;
class CFightUnitBase;

class CFightInput {
public:
    // Colours of the line and the preview.
    static constexpr engine::Color4B kDragColour{139, 37, 0, 255};
    static constexpr engine::Color4B kWrongColour{205, 38, 38, 255};
    static constexpr engine::Color4B kRightColour{34, 139, 34, 255};
    static constexpr engine::Color4B kAgainColour{255, 165, 0, 255};
    static constexpr engine::Color3B kPreviewLetterTint{243, 234, 210};
    static constexpr engine::Color3B kPreviewPieceTint{112, 58, 40};
    // Panels "panelTip1".."panelTip7": longer selections have no preview.
    static constexpr int kMaxPreview = 7;

    CFightInput() = default;
    ~CFightInput();
    CFightInput(const CFightInput&) = delete;
    CFightInput& operator=(const CFightInput&) = delete;

    // Stores the panels and the unit, adds the line node to the line panel and
    // registers the touch listener on the ring; 1. Any null panel gives 0.
    int Create(engine::ui::Layout* ring, engine::ui::Layout* linePanel, engine::ui::Layout* previewContainer,
               CFightUnitBase* unit);
    // Empties the selection and starts following touches.
    void Active();
    // Stops following touches and empties the selection.
    void Close();
    // Close, removes the listener and the line node, frees the input.
    void Release();

    // The ring button under a world point, or null.
    engine::ui::Widget* getBtItem(const engine::Vec2& point);

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    void onTouchesCancelled(engine::Touch* touch, engine::Event* event);

    // Steps back when the finger returns to the second-to-last letter; 1 when it did.
    int onCheckCancel(const engine::Vec2& point, engine::ui::Widget* hit);
    // Adds the letter under the finger; 1 when it did.
    int onLinkLine(const engine::Vec2& point, engine::ui::Widget* hit);
    // Redraws the line through the selected letters and on to the finger.
    void onDrawLine(const engine::Vec2& finger, const engine::Color4B& colour);
    // Shows the preview panel of the selection's length; fades out the others.
    void showLetters();

    const std::vector<int>& GetSelection() const { return m_vecSelect; }
    bool IsActive() const { return m_bActive; }
    CDrawNodeEx* GetLineNode() const { return m_pLine; }

private:
    // The ring button of a ring position, or null.
    engine::ui::Widget* buttonAt(int position) const;
    int ringSize() const;
    // The line through the selected letters alone (no finger).
    void drawSelection(const engine::Color4B& colour);
    void drawThrough(std::vector<engine::Vec2> points, const engine::Color4B& colour);
    // Turns the finished line into a picture that fades out, so the line node
    // can be cleared and reused at once.
    void fadeFinishedLine();

    engine::ui::Layout* m_pRing = nullptr;
    engine::ui::Layout* m_pLinePanel = nullptr;
    engine::ui::Layout* m_pPreview = nullptr;
    CDrawNodeEx* m_pLine = nullptr;                          // retained by the line panel
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // retained by the dispatcher
    std::vector<int> m_vecSelect;
    CFightUnitBase* m_pUnit = nullptr;
    bool m_bActive = false;
    // The touch under way began outside the ring panel's box.
    bool m_bBeganOutside = false;
};
