/*
 * Each call of guideAction rebuilds m_request from the player's properties, then hands it to the
 * window if it holds enough points and differs from what is on screen. loadPosition has to come
 * first, since without ring letters moveAction adds no points.
 */
#include "game/fight/FightGuide.h"

#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/fight/UI_Fight_Guide.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/UIBase.h"

void CFightGuide::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                            int nLen) {
    (void)wEventID;
    (void)bSrcType;
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
}

void CFightGuide::loadPosition(const std::vector<engine::Vec2>& letters, const engine::Vec2& hintPos,
                               const engine::Vec2& activityPos) {
    // The positions are copied, so letters that move on screen need a new call here before the
    // next guideAction.
    m_letters = letters;
    m_hintPos = hintPos;
    m_activityPos = activityPos;
}

void CFightGuide::guideAction() {
    CUIBase* wnd = screens::FindWnd("UI_Fight_Guide");
    if (!wnd) return;
    // moveAction only appends, so old points must go first. The mode may stay from an earlier
    // call: at step 8 with no reward the points are empty, and both tests below refuse the
    // request.
    m_request.points.clear();

    const int step = fight::Prop(PROP_GUIDE_STEP);
    if (step == kHintStep) {
        m_request.mode = sGuideData::MODE_HINT;
        m_request.points.push_back(m_hintPos);
    } else if (step <= kLastDragStep) {
        moveAction();
    }
    // This runs after the step's choice and replaces both mode and points, including drag points
    // already added.
    IAchievePart* achieve = fight::AchievePart();
    if (fight::Prop(PROP_ACTIVITY_GUIDE_DONE) == 0 && achieve && achieve->isCanGet()) {
        m_request.mode = sGuideData::MODE_ACTIVITY;
        m_request.points.assign(1, m_activityPos);
    }

    const bool drag = m_request.mode == sGuideData::MODE_DRAG;
    // A drag needs two positions to move between, while pointing needs exactly one.
    const bool showable = drag ? m_request.points.size() >= 2 : m_request.points.size() == 1;
    if (!showable) return;
    if (wnd->IsVisable()) {
        auto* guide = dynamic_cast<CUI_Fight_Guide*>(wnd);
        // Returning before Hide keeps the running animation from starting again.
        if (guide && guide->GetMode() == m_request.mode && guide->GetPoints() == m_request.points) return;
        // A hand showing an older request starts over with this one.
        wnd->Hide();
    }
    wnd->Show(&m_request, 0);
}

void CFightGuide::moveAction() {
    m_request.mode = sGuideData::MODE_DRAG;
    const int level = fight::Prop(PROP_CUR_LEVEL);
    if (level > kLastDragLevel) return;
    const sLevelData* data = fight::LevelConfig(level);
    ILevelPart* progress = fight::LevelPart();
    if (!data || !progress || m_letters.empty()) return;
    std::vector<int> found;
    // The entries of found are compared with indexes into data->answer: with answers CAT and ACT
    // and found holding 0, the word is ACT. If all are found, the word stays empty and adds no
    // points.
    progress->getLevelFinsh(level, found);

    std::string word;
    for (size_t k = 0; k < data->answer.size(); ++k) {
        bool isFound = false;
        for (int index : found) isFound = isFound || index == static_cast<int>(k);
        if (!isFound) {
            word = data->answer[k];
            break;
        }
    }
    // Every ring position whose letter is the word's letter, for each letter in
    // turn (a letter twice on the ring gives both positions each time).
    for (char letter : word) {
        // topic and m_letters share the index j, and the shorter one ends the loop. For ring t, a,
        // t and the word "at", the points are those of positions 1, 0 and 2.
        for (size_t j = 0; j < data->topic.size() && j < m_letters.size(); ++j) {
            const std::string& ring = data->topic[j];
            if (!ring.empty() && ring[0] == letter) m_request.points.push_back(m_letters[j]);
        }
    }
}
