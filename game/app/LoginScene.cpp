/*
 * Shows the waiting screen and leads two triggers, the custom event and the timed action, into
 * OnClickLogin, which goes through OnLoginSucceed to CreateClientGlobal. init registers the
 * listener before it loads the layout, so the event is heard even when no layout can be read. The
 * listener is held by the director's dispatcher as well as by the scene, so the destructor has to
 * take it out.
 */
#include "game/app/LoginScene.h"

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/ui/LayoutReader.h"
#include "game/app/ClientGlobal.h"
#include "game/ui/UIBase.h"

namespace {
const char* const kLoginEvent = "loginCall";
const char* const kLoadingImage = "Img_Loading";
}  // namespace

CLoginScene* CLoginScene::create() {
    auto* scene = new CLoginScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CLoginScene::~CLoginScene() {
    // The listener's callback captures this, so it must leave the dispatcher before the scene is
    // gone. It is null if the base init failed.
    if (m_pListener) {
        if (engine::Director* director = engine::Director::peekInstance()) {
            director->getEventDispatcher().removeEventListener(m_pListener.get());
        }
    }
}

const std::vector<std::string>& CLoginScene::GetWidgetNames() {
    static const std::vector<std::string> names = {kLoadingImage};
    return names;
}

bool CLoginScene::init() {
    if (!engine::Scene::init()) return false;

    m_pListener = engine::EventListenerCustom::create(kLoginEvent, [this](engine::EventCustom*) { OnClickLogin(); });
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(m_pListener.get(), 1);

    engine::Node* root = engine::ui::LayoutReader::createFromFile(LayoutFile());
    if (!root) return true;
    addChild(root);
    if (engine::Node* loading = CUIBase::SeekNodeFromRootNode(root, kLoadingImage)) {
        // One full turn of 360 degrees per second, repeated without end.
        loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
    }
    root->runAction(engine::Sequence::create(engine::DelayTime::create(kFallbackSeconds),
                                             engine::CallFunc::create([this]() { OnClickLogin(); })));
    return true;
}

void CLoginScene::OnClickLogin() { OnLoginSucceed(); }

void CLoginScene::OnLoginSucceed() { CreateClientGlobal(); }
