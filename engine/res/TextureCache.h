#pragma once
// The process-wide table of textures by resolved path, with synchronous and
// asynchronous loading.
//
// Keys are full paths (FileUtils resolves the names given); lookups accept
// either form. The cache retains every texture it holds and hands out borrowed
// pointers, valid while the texture stays cached; retain one to keep it past a
// removal. removeUnusedTextures() drops the textures nobody else retains (a
// sprite or a frame's owner that keeps its texture retains it).
//
// Asynchronous loads read the file header on a worker thread (AsyncWorker);
// the callback always runs on the main thread, from the scheduler, on a later
// frame than the request and in the order of the requests, with the cached
// texture, or with nullptr (after a message naming the file) when the file is
// missing or unreadable, so a chain of loads never stalls. A texture already
// cached still completes on a later frame. unbindAllImageAsync() drops every
// callback not yet run.
//
// Re-entrancy: callbacks may request more loads, remove textures and unbind.
// Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/res/AsyncWorker.h"
#include "engine/res/Texture2D.h"

namespace engine {

class Scheduler;

class TextureCache {
public:
    static TextureCache& getInstance();
    TextureCache();  // its own instance, e.g. for a test
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Where async completions run (not owned); nullptr: the Director's.
    void setScheduler(Scheduler* scheduler) { worker_.setScheduler(scheduler); }

    // The cached texture, or a newly loaded one; nullptr and a message when the
    // file is missing or unreadable.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Drops every async callback not yet run; loads in flight are discarded.
    void unbindAllImageAsync() { worker_.cancelAll(); }
    size_t getPendingAsyncCount() const { return worker_.pendingCount(); }
    // Blocks until the worker thread has read every requested file (the
    // callbacks still wait for frames). For tests.
    void waitForAsyncLoads() { worker_.waitForWork(); }

    // By full path or by a name FileUtils resolves; nullptr when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    Texture2D* insert(const std::string& fullPath, const Texture2D::ImageInfo& info);
    std::map<std::string, Texture2D*>::const_iterator find(const std::string& key) const;

    std::map<std::string, Texture2D*> textures_;  // each retained once
    AsyncWorker worker_;
};

}  // namespace engine
