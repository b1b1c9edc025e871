#include "game/app/GameTeardown.h"

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "game/app/ClientGlobal.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIMgr.h"

void EndGameProcessState() {
    engine::Director::getInstance().reset();
    DestroyClientGlobal();
    CUIMgr::getInstance()->Release();
    CLayoutMgr::getInstance()->Release();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::ArmatureDataManager::getInstance().removeAll();
    engine::AutoreleasePool::drainCurrent();
}
