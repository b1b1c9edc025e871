/*
 * Reads a picture's size from the first 24 bytes of its file and builds textures from the result.
 * readImageInfo reports a failure as text in ImageInfo and logs nothing itself; createWithInfo
 * turns that text into a warning and a null result, or else allocates the texture. createWithFile
 * chains the two.
 */
#include "engine/res/Texture2D.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened to uint32_t before its shift, so a first byte of 0x80 or more does not
// overflow a signed int. Bytes 00 00 01 00 give 256.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

Texture2D::Texture2D(const std::string& path, int width, int height) : path_(path), width_(width), height_(height) {}

Texture2D::ImageInfo Texture2D::readImageInfo(const std::string& fullPath) {
    ImageInfo info;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        info.error = "cannot open '" + fullPath + "'";
        return info;
    }
    // Signature (8) + IHDR chunk length (4) + type (4) + width (4) + height (4).
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than the buffer puts the stream in a failed state, so the byte count decides
    // what can be checked, not the stream's state.
    const auto got = static_cast<size_t>(in.gcount());
    if (got < sizeof kPngSignature || std::memcmp(header, kPngSignature, sizeof kPngSignature) != 0) {
        // Tells a real read error from a short or foreign file; both would otherwise come back as
        // ok with size 0 x 0.
        if (in.bad()) {
            info.error = "cannot read '" + fullPath + "'";
            return info;
        }
        info.ok = true;  // not a PNG: a later backend decodes it; size unknown here
        return info;
    }
    // The first chunk starts at byte 8: length, type at 12, width at 16, height at 20. A file cut
    // off before byte 24 stops here, so the zeros left in the buffer are not taken for a size.
    if (got < sizeof header || bigEndian32(header + 8) != 13 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        info.error = "'" + fullPath + "' is a damaged PNG (no image header)";
        return info;
    }
    const uint32_t w = bigEndian32(header + 16), h = bigEndian32(header + 20);
    // The PNG format limits both sides to 2^31 - 1 and forbids 0.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        info.error = "'" + fullPath + "' is a damaged PNG (size " + std::to_string(w) + " x " + std::to_string(h) + ")";
        return info;
    }
    info.ok = true;
    info.width = static_cast<int>(w);
    info.height = static_cast<int>(h);
    return info;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createWithInfo(fullPath, readImageInfo(fullPath));
}

Texture2D* Texture2D::createWithInfo(const std::string& fullPath, const ImageInfo& info) {
    if (!info.ok) {
        logMessage(LogLevel::Warning, "Texture2D: " + info.error);
        return nullptr;
    }
    auto* texture = new Texture2D(fullPath, info.width, info.height);
    texture->autorelease();
    return texture;
}

}  // namespace engine
