/*
 * Touches are turned into m_vecSelect, a list of ring positions read from the buttons' action
 * tags, and the line and the preview are drawn from that list. A move tries to step back, then to
 * add a letter, and otherwise redraws the line to the finger; the first step that returns 1 ends
 * the move. A release has the selection judged, recolours the line and leaves a fading picture of
 * it. Create must succeed before Active, and the touch handlers do nothing unless the input is
 * active and has a line node.
 */
#include "game/fight/FightInput.h"

#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/DrawNodeEx.h"
#include "game/fight/FightAccess.h"
#include "game/fight/LevelBoard.h"
#include "game/fight/FightUnitBase.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {
// Close to 0, so the line is almost the Catmull-Rom curve.
constexpr float kTension = 0.001f;
constexpr unsigned kSegments = 50;
// Also the tag of the delayed reset action in onTouchesEnded. The fading picture sits one higher,
// so it is drawn over the line.
constexpr int kLineZ = 254;
constexpr int kFadeZ = 255;

engine::Color4F toColour4F(const engine::Color4B& c) { return engine::Color4F(c); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
}  // namespace

CFightInput::~CFightInput() = default;

int CFightInput::Create(engine::ui::Layout* ring, engine::ui::Layout* linePanel,
                        engine::ui::Layout* previewContainer, CFightUnitBase* unit) {
    // Tested before anything is stored, so a refused Create leaves the input unchanged. The unit
    // may be null; ringSize is then 0 and no button is ever hit.
    if (!ring || !linePanel || !previewContainer) return 0;
    m_pRing = ring;
    m_pLinePanel = linePanel;
    m_pPreview = previewContainer;
    m_pUnit = unit;
    m_pLine = CDrawNodeEx::create();
    m_pLinePanel->addChild(m_pLine, kLineZ);

    m_pRing->setTouchEnabled(true);
    m_pListener = engine::EventListenerTouchOneByOne::create();
    m_pListener->setSwallowTouches(false);
    // The callbacks capture this, so the listener has to be removed before the input is freed, as
    // Release does.
    m_pListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    m_pListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    m_pListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    m_pListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchesCancelled(t, e); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_pListener, m_pRing);
    return 1;
}

void CFightInput::Active() {
    m_vecSelect.clear();
    m_bActive = true;
    // The ring's own touch handling is kept opposite to m_bActive: on after Create and Close, off
    // while the input follows touches.
    if (m_pRing) m_pRing->setTouchEnabled(false);
}

void CFightInput::Close() {
    m_bActive = false;
    if (m_pRing) m_pRing->setTouchEnabled(true);
    m_vecSelect.clear();
}

void CFightInput::Release() {
    // Close uses m_pRing, so the ring panel must still exist when Release is called.
    Close();
    if (m_pListener) engine::Director::getInstance().getEventDispatcher().removeEventListener(m_pListener);
    m_pListener = nullptr;
    if (m_pLine) m_pLine->removeFromParent();
    m_pLine = nullptr;
    // The input frees itself, so it must have been made with new and must not be used after this
    // call.
    delete this;
}

int CFightInput::ringSize() const {
    const sLevelData* level = m_pUnit ? m_pUnit->GetLevelData() : nullptr;
    // Without a unit or level data the size is 0, so getBtItem finds nothing and onLinkLine adds
    // nothing.
    return level ? static_cast<int>(level->topic.size()) : 0;
}

engine::ui::Widget* CFightInput::buttonAt(int position) const {
    // A negative position must be stopped before the cast to size_t, which would turn -1 into a
    // huge number.
    if (!m_pRing || position < 0) return nullptr;
    return dynamic_cast<engine::ui::Widget*>(CUIBase::SeekNodeFromRootNode(m_pRing, fight::ringButtonName(static_cast<size_t>(position))));
}

engine::ui::Widget* CFightInput::getBtItem(const engine::Vec2& point) {
    const int n = ringSize();
    // Buttons are tested in ring order, so where two boxes overlap the lower position wins.
    for (int p = 0; p < n; ++p) {
        engine::ui::Widget* button = buttonAt(p);
        if (!button || !button->getParent()) continue;
        // The box is in the parent's space, so the point goes there too.
        const engine::Vec2 local = button->getParent()->convertToNodeSpace(point);
        if (button->getBoundingBox().containsPoint(local)) return button;
    }
    return nullptr;
}

bool CFightInput::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (!m_bActive || !m_pLine) return false;
    const engine::Vec2 point = touch->getLocation();
    const engine::Vec2 inRing = m_pRing->convertToNodeSpace(point);
    const auto& size = m_pRing->getContentSize();
    // Kept until the release, where it separates a stray tap from a word attempt. In a ring 400
    // wide, x = -5 is outside and x = 400 still inside.
    m_bBeganOutside = inRing.x < 0 || inRing.y < 0 || inRing.x > size.width || inRing.y > size.height;
    engine::ui::Widget* hit = getBtItem(point);
    m_pLine->clear();
    m_pLine->setOpacity(255);
    if (hit) {
        m_vecSelect.push_back(hit->getActionTag());
        showLetters();
        if (CUIBase* guide = CUIMgr::getInstance()->GetWnd("UI_Fight_Guide")) guide->Hide();
    }
    return true;
}

int CFightInput::onCheckCancel(const engine::Vec2& point, engine::ui::Widget* hit) {
    (void)point;
    if (!hit) return 0;
    if (m_vecSelect.empty()) {
        // A drag that began beside the letters starts at the first one it meets.
        m_vecSelect.push_back(hit->getActionTag());
        return 0;
    }
    if (m_vecSelect.size() <= 1) return 0;
    // With 3, 0, 4 selected, a finger back on 0 drops the 4 and leaves 3, 0. Staying on 4 changes
    // nothing, as only the second-to-last entry counts.
    if (hit->getActionTag() != m_vecSelect[m_vecSelect.size() - 2]) return 0;
    m_vecSelect.pop_back();
    m_pLine->clear();
    drawSelection(kDragColour);
    showLetters();
    return 1;
}

int CFightInput::onLinkLine(const engine::Vec2& point, engine::ui::Widget* hit) {
    (void)point;
    if (!hit || m_vecSelect.empty()) return 0;
    // Positions are never selected twice, so a selection as long as the ring has nothing left to
    // add.
    if (static_cast<int>(m_vecSelect.size()) >= ringSize()) return 0;
    if (buttonAt(m_vecSelect.back())) {
        m_pLine->clear();
        drawSelection(kDragColour);
    }
    const int tag = hit->getActionTag();
    // A finger resting on a letter already chosen gives 0, which lets onTouchesMoved go on and
    // redraw the line to the finger.
    if (std::find(m_vecSelect.begin(), m_vecSelect.end(), tag) != m_vecSelect.end()) return 0;
    m_vecSelect.push_back(tag);
    showLetters();
    return 1;
}

void CFightInput::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (!m_bActive || !m_pLine) return;
    const engine::Vec2 point = touch->getLocation();
    engine::ui::Widget* hit = getBtItem(point);
    // Stepping back is tried first because the second-to-last letter is already selected, and
    // onLinkLine would simply refuse it.
    if (onCheckCancel(point, hit)) return;
    if (onLinkLine(point, hit)) return;
    onDrawLine(point, kDragColour);
}

void CFightInput::drawThrough(std::vector<engine::Vec2> points, const engine::Color4B& colour) {
    // Primitives add up in the draw node, so the old line has to be cleared before the new one is
    // drawn.
    m_pLine->clear();
    m_pLine->drawCardinalSpline(points, kTension, kSegments, toColour4F(colour));
}

void CFightInput::drawSelection(const engine::Color4B& colour) {
    std::vector<engine::Vec2> points;
    for (int position : m_vecSelect) {
        // A position whose button cannot be found is left out, and the line joins its neighbours
        // directly.
        if (engine::ui::Widget* button = buttonAt(position)) {
            const auto& size = button->getContentSize();
            points.push_back(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        }
    }
    drawThrough(std::move(points), colour);
}

void CFightInput::onDrawLine(const engine::Vec2& finger, const engine::Color4B& colour) {
    if (m_vecSelect.empty() || !m_pLine) return;
    std::vector<engine::Vec2> points;
    for (int position : m_vecSelect) {
        if (engine::ui::Widget* button = buttonAt(position)) {
            const auto& size = button->getContentSize();
            points.push_back(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        }
    }
    // The finger is the last point, so with one letter selected the line already has two points.
    points.push_back(finger);
    drawThrough(std::move(points), colour);
}

void CFightInput::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (!m_bActive || !m_pLine) return;
    // A copy is judged because checkTopic may end in Close, which empties m_vecSelect while the
    // unit could still be reading it.
    const std::vector<int> selection = m_vecSelect;
    // Keep what the line needs: judging may complete the level and close this input.
    CDrawNodeEx* line = m_pLine;
    engine::ui::Layout* linePanel = m_pLinePanel;
    // Each retain is paired with a release at the end of this method, so no return may be added in
    // between.
    line->retain();
    linePanel->retain();

    // A tap beside the ring that met no letter (on the board, say) is not a word
    // attempt: judging it would buzz at every tap on a found word.
    int result = 2;
    if (!(selection.empty() && m_bBeganOutside) && m_pUnit) result = m_pUnit->checkTopic(selection);

    // A second release within half a second replaces the pending reset, so at most one is waiting.
    linePanel->stopActionByTag(kLineZ);
    // The preview keeps the finished word for half a second: m_vecSelect is emptied below, but
    // showLetters runs only when this action fires, and then fades the panel out.
    engine::Action* reset = linePanel->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, line]() {
            if (m_pLine != line) return;
            showLetters();
            line->setVisible(true);
            line->clear();
        })));
    reset->setTag(kLineZ);

    // The verdict 2 is the wrong colour and 1 the right one; any other value takes the "again"
    // colour.
    const engine::Color4B colour = result == 2 ? kWrongColour : result == 1 ? kRightColour : kAgainColour;
    line->clear();
    onDrawLine(touch->getLocation(), colour);
    // Emptied only after onDrawLine, which reads the selection to place the line.
    m_vecSelect.clear();
    fadeFinishedLine();
    // The line is hidden after its picture is taken, since a hidden node would not be rendered
    // into it.
    line->setVisible(false);
    line->release();
    linePanel->release();
}

void CFightInput::onTouchesCancelled(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
    if (!m_bActive || !m_pLine) return;
    m_vecSelect.clear();
    m_bBeganOutside = false;
    m_pLine->clear();
    showLetters();
}

void CFightInput::fadeFinishedLine() {
    // An empty line, as after a stray tap, leaves no picture.
    if (!m_pLine || !m_pLinePanel || m_pLine->getPrimitives().empty()) return;
    m_pLine->setCascadeOpacityEnabled(true);
    const auto& size = m_pLinePanel->getContentSize();
    // The size is cut to whole pixels and kept at 1 or more, so a panel of width 0.6 still gives a
    // valid texture.
    const int width = std::max(1, static_cast<int>(size.width));
    const int height = std::max(1, static_cast<int>(size.height));
    engine::RenderTexture* image = engine::RenderTexture::create(width, height);
    if (!image) return;
    // Cleared to full transparency, so the picture covers the panel with nothing but the line.
    image->beginWithClear(0, 0, 0, 0);
    m_pLine->visit(engine::Director::getInstance().getRenderer());
    image->end();
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(image->getSprite()->getSpriteFrame());
    if (!picture) return;
    // A render texture's rows run bottom to top, so the picture is flipped to stand upright.
    picture->setFlippedY(true);
    picture->setPosition(size.width / 2, size.height / 2);
    m_pLinePanel->addChild(picture, kFadeZ);
    // Each picture removes itself after 0.2 + 0.5 = 0.7 seconds, so pictures of quick successive
    // words can overlap.
    picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f),
                                                engine::RemoveSelf::create()));
}

void CFightInput::showLetters() {
    if (!m_pPreview) return;
    // With 0 letters, or more than kMaxPreview, no panel matches and those still visible fade out.
    const int k = static_cast<int>(m_vecSelect.size());
    const sLevelData* level = m_pUnit ? m_pUnit->GetLevelData() : nullptr;
    for (int n = 1; n <= kMaxPreview; ++n) {
        engine::Node* panel = CUIBase::SeekNodeFromRootNode(m_pPreview, numbered("panelTip", n));
        if (!panel) continue;
        // A panel may still be fading from an earlier call. Without the stop and the full opacity
        // it would come back faint and then be hidden by the old sequence.
        panel->stopAllActions();
        panel->setOpacity(255);
        if (n == k) {
            panel->setVisible(true);
            for (int j = 0; j < k; ++j) {
                auto* letter = dynamic_cast<engine::ui::ImageView*>(
                    CUIBase::SeekNodeFromRootNode(panel, numbered("Img_Letter", j)));
                if (!letter) continue;
                const int position = m_vecSelect[static_cast<size_t>(j)];
                // The position comes from an action tag, so it is checked against the level's
                // letters before it is used as an index.
                if (level && position >= 0 && position < static_cast<int>(level->topic.size()))
                    letter->loadTexture(fight::LetterFrame(level->topic[static_cast<size_t>(position)], ".png"),
                                        engine::ui::TextureResType::PLIST);
                letter->setColor(kPreviewLetterTint);
            }
            // There are k + 2 pieces: three letters tint imgItme0 to imgItme4.
            for (int j = 0; j <= k + 1; ++j) {
                if (engine::Node* piece = CUIBase::SeekNodeFromRootNode(panel, numbered("imgItme", j)))
                    piece->setColor(kPreviewPieceTint);
            }
        } else if (panel->isVisible()) {
            // Opacity passes down one level for each node with cascading on, so the panel and its
            // children both need it for the fade to reach the pieces inside the children.
            panel->setCascadeOpacityEnabled(true);
            for (engine::Node* child : panel->getChildren()) child->setCascadeOpacityEnabled(true);
            panel->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::Hide::create()));
        } else {
            panel->setVisible(false);
        }
    }
}
