/*
 * Loads sprite sheets into a table of frames that are looked up by name. Every sheet goes through
 * loadSheet, which reads the plist, picks the texture path, drops what the same sheet gave before
 * and registers each valid frame with its aliases. Two maps are kept in step: frames_ holds each
 * frame with the sheet it came from, and sheets_ holds the names each loaded sheet still owns. A
 * name belongs to whoever added it last, so removing an older sheet leaves it alone.
 */
#include "engine/res/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Plist.h"
#include "engine/res/Texture2D.h"

namespace engine {

namespace {

std::string replaceExtension(const std::string& path, const std::string& ext) {
    // "ui/hero.plist" gives "ui/hero.png"; in "v1.2/hero" the last dot belongs to the folder, so
    // the extension is appended instead.
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

// Reads one frame entry in any of the sheet layouts; false when its rectangle is
// missing or malformed.
bool readFrame(const PlistValue& f, Rect& rect, bool& rotated, Vec2& offset, Size& original) {
    rotated = false;
    offset = {};
    original = {};
    if (f.has("x") && f.has("width")) {
        // The oldest layout: plain numbers.
        rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
        offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
        // The sign is dropped because SpriteFrame takes a side that is not positive as an
        // untrimmed picture and would use the rectangle's size.
        original = Size(std::abs(f["originalWidth"].asFloat()), std::abs(f["originalHeight"].asFloat()));
        return true;
    }
    const PlistValue& frameText = f.has("frame") ? f["frame"] : f["textureRect"];
    // A missing key reads as empty text, which does not parse, so an entry without a rectangle
    // fails here. Missing offset or size text gives zero instead, and a zero size makes
    // SpriteFrame use the rectangle's size.
    if (!parsePlistRect(frameText.asString(), rect)) return false;
    rotated = f.has("rotated") ? f["rotated"].asBool() : f["textureRotated"].asBool();
    offset = plistPoint(f.has("offset") ? f["offset"].asString() : f["spriteOffset"].asString());
    original = plistSize(f.has("sourceSize") ? f["sourceSize"].asString() : f["spriteSourceSize"].asString());
    return true;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadSheet(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (textureFile.empty()) return loadSheet(plist, "");
    const std::string full = FileUtils::getInstance().fullPathForFilename(textureFile);
    return loadSheet(plist, full.empty() ? textureFile : full);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const Texture2D* texture) {
    return loadSheet(plist, texture ? texture->getPath() : std::string());
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string& textureFile) {
    auto& files = FileUtils::getInstance();
    const std::string fullPlist = files.fullPathForFilename(plist);
    if (fullPlist.empty()) {
        logMessage(LogLevel::Warning, "SpriteFrameCache: sprite sheet '" + plist + "' not found");
        return false;
    }
    PlistValue doc;
    std::string error;
    if (!readPlistFile(fullPlist, doc, &error)) {
        logMessage(LogLevel::Warning, "SpriteFrameCache: sprite sheet " + error);
        return false;
    }
    const PlistValue& frames = doc["frames"];
    if (!frames.isDict()) {
        logMessage(LogLevel::Warning, "SpriteFrameCache: '" + plist + "' has no frames dictionary");
        return false;
    }

    std::string texture = textureFile;
    if (texture.empty()) {
        const PlistValue& meta = doc["metadata"];
        std::string named = meta["realTextureFileName"].asString();
        if (named.empty()) named = meta["textureFileName"].asString();
        if (named.empty()) {
            texture = replaceExtension(fullPlist, ".png");
        } else {
            // A relative name is taken from the sheet's own folder: with the sheet at
            // "/res/ui/hero.plist", "hero.png" becomes "/res/ui/hero.png".
            texture = named[0] == '/' ? named : FileUtils::folderOf(fullPlist) + named;
        }
    }

    // A reload starts from a clean slate for this sheet.
    forgetSheet(plist);
    // All failure returns are above, so a reload that cannot be read keeps the earlier frames. The
    // key is the name as the caller gave it, so unloading needs the same spelling.
    std::set<std::string>& owned = sheets_[plist];
    for (const auto& [name, entry] : frames.asDict()) {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (name.empty() || !entry.isDict() || !readFrame(entry, rect, rotated, offset, original)) {
            logMessage(LogLevel::Warning,
                       "SpriteFrameCache: '" + plist + "': frame '" + name + "' has no valid rectangle; skipped");
            continue;
        }
        RefPtr<SpriteFrame> frame(SpriteFrame::create(texture, rect, rotated, offset, original));
        addSpriteFrame(frame.get(), name);
        // addSpriteFrame clears the sheet and takes the name out of its old owner's set, even this
        // sheet's, so both are set after it. When an alias equals another frame's name, the one
        // processed later wins.
        frames_[name].sheet = plist;
        owned.insert(name);
        for (const PlistValue& alias : entry["aliases"].asArray()) {
            const std::string aliasName = alias.asString();
            if (aliasName.empty()) continue;
            addSpriteFrame(frame.get(), aliasName);
            frames_[aliasName].sheet = plist;
            owned.insert(aliasName);
        }
    }
    return true;
}

void SpriteFrameCache::forgetSheet(const std::string& plist) {
    auto sheet = sheets_.find(plist);
    if (sheet == sheets_.end()) return;
    // The sheet comparison spares a name that something else has taken over. The set is erased
    // only after the loop that walks it.
    for (const std::string& name : sheet->second) {
        auto it = frames_.find(name);
        if (it != frames_.end() && it->second.sheet == plist) frames_.erase(it);
    }
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) { forgetSheet(plist); }

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Stays true for a sheet whose frames were all skipped, replaced or removed by name, until the
    // sheet itself is forgotten.
    return sheets_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        // The earlier owner no longer owns this name.
        auto sheet = sheets_.find(it->second.sheet);
        if (sheet != sheets_.end()) sheet->second.erase(name);
    }
    frames_[name] = Entry{RefPtr<SpriteFrame>(frame), std::string()};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    auto sheet = sheets_.find(it->second.sheet);
    if (sheet != sheets_.end()) sheet->second.erase(name);
    frames_.erase(it);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed: the cache drops its reference when the name is removed or replaced,
    // so a caller that keeps the frame must retain it.
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) logMessage(LogLevel::Warning, "SpriteFrameCache: no sprite frame named '" + name + "'");
    return frame;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
