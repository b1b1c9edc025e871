#pragma once
// A picture file known to the engine: its resolved path and its size in pixels.
//
// Headless runs have no GPU, so a texture holds no pixels: the size is read from
// the file's header (PNG only; other formats report 0 × 0 until a render backend
// decodes them). A render backend may attach its own decoded data with
// setBackendData; the texture owns that data and frees it with the deleter the
// backend gave. Made by the TextureCache, which retains it; main thread only,
// except readImageInfo, which touches no shared state and may run on a worker.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Texture2D : public Ref {
public:
    struct ImageInfo {
        bool ok = false;     // the file exists and is readable (and a sound PNG if it is one)
        int width = 0;       // pixels; 0 when the format is not one we read
        int height = 0;
        std::string error;   // why not ok
    };
    // Reads only the file header at `fullPath` (no search paths).
    static ImageInfo readImageInfo(const std::string& fullPath);

    // Autoreleased texture for the file at `fullPath`; nullptr and a message when
    // it is missing or unreadable.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Autoreleased texture from header information already read.
    static Texture2D* createWithInfo(const std::string& fullPath, const ImageInfo& info);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    void setBackendData(std::shared_ptr<void> data) { backendData_ = std::move(data); }
    void* getBackendData() const { return backendData_.get(); }

private:
    friend class TextureCache;  // makes textures it owns from the start
    Texture2D(const std::string& path, int width, int height);

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<void> backendData_;
};

}  // namespace engine
