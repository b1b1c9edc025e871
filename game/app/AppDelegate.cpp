/*
 * Connects the application's start, pause and return to the engine's Director and, once it exists,
 * to the game's registry. The launch prepares the view, paths and resolution before the login
 * scene runs, so that scene already finds them in place. The registry may still be missing in the
 * later calls, so these always handle the frame loop and reach the game's services only through
 * null checks.
 */
#include "game/app/AppDelegate.h"

#include "engine/app/Director.h"
#include "engine/res/FileUtils.h"
#include "game/app/IClientGlobal.h"
#include "game/app/LoginScene.h"
#include "game/app/SearchPaths.h"
#include "game/core/IAudioEngine.h"
#include "game/core/IEventEngine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"

void CAppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

engine::ResolutionPolicy CAppDelegate::PolicyForFrame(float width, float height) {
    const float threshold = kDesignHeight / kDesignWidth;  // 1.775
    const float ratio = height / width;
    // A 1080 x 1920 frame has a ratio of about 1.778, just over 1.775, and gets FIXED_WIDTH; 768 x
    // 1024 gives 1.333 and FIXED_HEIGHT.
    if (ratio < threshold) return engine::ResolutionPolicy::FIXED_HEIGHT;
    if (ratio > threshold) return engine::ResolutionPolicy::FIXED_WIDTH;
    return engine::ResolutionPolicy::SHOW_ALL;
}

bool CAppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    engine::GLView* view = director.getOpenGLView();
    if (!view) {
        view = engine::GLView::create("client");
        director.setOpenGLView(view);
    }
    for (const std::string& path : GameSearchPaths()) engine::FileUtils::getInstance().addSearchPath(path);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    const engine::Size& frame = view->getFrameSize();
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, PolicyForFrame(frame.width, frame.height));

    CLoginScene* login = CLoginScene::create();
    if (login) director.runWithScene(login);
    return true;
}

namespace {
// Tells the game about a change of the application's state (a system event
// without payload) once the registry exists; the registry, or null before it.
IClientGlobal* AnnounceToGame(unsigned short wEventID) {
    IClientGlobal* global = GetClientGlobal();
    if (!global) return nullptr;
    if (IEventEngine* events = global->GetEventEngine()) {
        events->FireExecute(wEventID, SOURCE_TYPE_SYSTEM, 0, nullptr, 0);
    }
    return global;
}
}  // namespace

void CAppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    IClientGlobal* global = AnnounceToGame(EVENT_ENTER_BACKGROUND);
    if (!global) return;
    if (IAudioEngine* audio = global->GetAudioEngine()) audio->Pause();
    IEntitySystem* entities = global->GetEntitySystem();
    // The main player can be missing while the registry exists, hence the second null check. The
    // save comes after the event is fired and the sound paused.
    if (ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr) player->Save();
}

void CAppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    IClientGlobal* global = AnnounceToGame(EVENT_ENTER_FOREGROUND);
    // While there is no registry, as before the game is created, restarting the loop is all there
    // is to do.
    if (global) {
        if (IAudioEngine* audio = global->GetAudioEngine()) audio->Resume();
    }
}
