#pragma once
// The process-wide table of sprite frames by name, filled from sprite-sheet plists.
//
// A sheet is an XML property list:
//   frames   : dict  name -> { frame "{{x,y},{w,h}}", offset "{x,y}",
//                              rotated bool, sourceSize "{w,h}" }
//              (other key sets are read too: x/y/width/height/offsetX/offsetY/
//               originalWidth/originalHeight as numbers; and textureRect/
//               spriteOffset/textureRotated/spriteSourceSize with "aliases",
//               an array of extra names for the same frame)
//   metadata : dict  { realTextureFileName or textureFileName, size "{w,h}", format }
// A frame without a readable rectangle is skipped with a message.
// The texture is the file the metadata names, relative to the sheet's folder,
// or, when it names none, the sheet's path with ".png" for ".plist"; frames carry
// that path as resolved through FileUtils (the texture cache keys textures the
// same way), whether or not the picture exists (headless runs need none).
//
// Ownership: the cache retains every frame it holds; getSpriteFrameByName hands
// out a borrowed pointer, valid while the frame stays in the cache (retain it to
// keep it longer). A frame name added again (by a later sheet or by hand) replaces
// the earlier frame. Removing a sheet removes only the frames that sheet added
// and that the cache still holds from it; a name since replaced by another sheet
// stays. Main thread only; no callbacks, so nothing re-enters.
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/res/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of the sheet (resolved through FileUtils). False, with a
    // message naming the file, when it is missing or not a sheet (nothing is
    // added then). Loading a sheet that is already loaded reloads it.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given: its full path when FileUtils finds it,
    // otherwise the name as given (for a texture loaded before, e.g. asynchronously).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, const Texture2D* texture);
    // Removes the frames the sheet added (see above) and forgets the sheet.
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Adds or replaces one frame; a null frame or an empty name is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // The frame, or nullptr and a message naming it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Like getSpriteFrameByName but silent when the name is unknown.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }
    size_t frameCount() const { return frames_.size(); }

    // Drops every frame and every sheet.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    // `textureFile` empty: the one the sheet names.
    bool loadSheet(const std::string& plist, const std::string& textureFile);
    void forgetSheet(const std::string& plist);

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // the sheet that added it; empty when added by hand
    };
    std::map<std::string, Entry> frames_;
    // Sheets loaded (by the name as given) -> names of the frames each added.
    std::map<std::string, std::set<std::string>> sheets_;
};

}  // namespace engine
