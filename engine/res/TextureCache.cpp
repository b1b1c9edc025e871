/*
 * Keeps one reference to each texture in a map keyed by resolved path. Synchronous and
 * asynchronous loads both end in insert(), the one place that adds entries. An asynchronous load
 * resolves the path on the calling thread, lets the worker read the header into a shared
 * ImageInfo, then inserts and calls back in the completion. The removal methods take an entry out
 * of the map and release its reference.
 */
#include "engine/res/TextureCache.h"

#include <memory>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    // The Director first, so it outlives the cache (the cache's worker
    // unschedules itself from the Director's scheduler when destroyed).
    Director::getInstance();
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : worker_("TextureCache") {}

TextureCache::~TextureCache() {
    // Completions capture this and use textures_, so the worker is shut down before the table is
    // emptied.
    worker_.shutdown();
    removeAllTextures();
}

Texture2D* TextureCache::insert(const std::string& fullPath, const Texture2D::ImageInfo& info) {
    // The path may have been cached since the caller looked: two asynchronous requests for one new
    // file both read its header, and the second completion gets the first one's texture. The check
    // comes before info.ok, so a cached texture wins over a failed later read.
    auto it = textures_.find(fullPath);
    if (it != textures_.end()) return it->second;
    if (!info.ok) {
        logMessage(LogLevel::Warning, "TextureCache: " + info.error);
        return nullptr;
    }
    // Not autoreleased, unlike Texture2D::createWithInfo: the reference from new stays with the
    // table until a removal releases it.
    auto* texture = new Texture2D(fullPath, info.width, info.height);  // the cache's reference
    textures_.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto it = find(path);
    if (it != textures_.end()) return it->second;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logMessage(LogLevel::Warning, "TextureCache: image '" + path + "' not found");
        return nullptr;
    }
    return insert(full, Texture2D::readImageInfo(full));
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    // Resolve on the main thread: FileUtils is not shared with the worker.
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logMessage(LogLevel::Warning, "TextureCache: image '" + path + "' not found");
        // Even a failure known at once goes through the worker's queue, so the callback never runs
        // inside addImageAsync and keeps its place among the other requests.
        worker_.submit(nullptr, [callback = std::move(callback)] {
            if (callback) callback(nullptr);
        });
        return;
    }
    if (textures_.count(full)) {
        worker_.submit(nullptr, [this, full, callback = std::move(callback)] {
            // Removed meanwhile: load it again rather than fail.
            Texture2D* texture = addImage(full);
            if (callback) callback(texture);
        });
        return;
    }
    auto info = std::make_shared<Texture2D::ImageInfo>();
    // The work step captures only the path and the result holder, not the cache, so textures_ is
    // touched solely by the completion. The shared pointer keeps the holder alive for both steps.
    worker_.submit(
        [full, info](const std::atomic<bool>&) { *info = Texture2D::readImageInfo(full); },
        [this, full, info, callback = std::move(callback)] {
            Texture2D* texture = insert(full, *info);
            if (callback) callback(texture);
        });
}

// Tries the key as given first, so a cached full path needs no FileUtils lookup. An unresolvable
// name gives end(), as an uncached one does.
std::map<std::string, Texture2D*>::const_iterator TextureCache::find(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it;
    const std::string full = FileUtils::getInstance().fullPathForFilename(key);
    return full.empty() ? textures_.end() : textures_.find(full);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // Searched by pointer, entry by entry. A texture the table does not hold is not released,
    // since the cache has no reference to give up.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it == textures_.end()) return;
    // Saved before the erase, which invalidates the iterator.
    Texture2D* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so the release destroys the texture; the
        // entry is erased right after, and erase supplies the next position.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The table is emptied before the first release, so anything a texture's destruction triggers,
    // such as a backend's deleter, finds no half-released entries in it.
    textures.swap(textures_);
    for (auto& [path, texture] : textures) texture->release();
}

}  // namespace engine
