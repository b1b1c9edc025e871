#include "game/app/GameTeardown.h"

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/app/ClientGlobal.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIMgr.h"

void EndGameProcessState() {
    // Layouts still on screen hide first, while the engine runs, so that what
    // their shows made (the play layout's puzzle unit, whose widgets and touch
    // listeners call into it) is released as a hide releases it.
    if (CLayoutMgr* layouts = CLayoutMgr::getInstance()) {
        std::vector<ILayoutBase*> shown;
        for (const auto& entry : layouts->GetAllLayouts())
            if (entry.second && entry.second->IsVisable()) shown.push_back(entry.second);
        for (ILayoutBase* layout : shown) layout->Hide();
    }
    engine::Director::getInstance().reset();
    DestroyClientGlobal();
    CUIMgr::getInstance()->Release();
    CLayoutMgr::getInstance()->Release();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::ArmatureDataManager::getInstance().removeAll();
    engine::AutoreleasePool::drainCurrent();
}
