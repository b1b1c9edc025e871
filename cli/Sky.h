#pragma once
// The sky the desktop builds clear each frame with: what shows where the game
// draws no background of its own, in the window (also beside the phone
// column) and in headless shots alike, so both show one picture.
#ifdef __EMSCRIPTEN__
#include "engine/render/web/CanvasRenderer.h"
#else
#include "engine/render/sdl/SdlRenderer.h"
#endif

namespace cli {

template <class Renderer>
inline void applySky(Renderer& renderer) {
    // Night blue at the top, dusk blue at 55 % of the height, warm sand at the foot.
    renderer.setClearGradient(engine::Color3B(0x1D, 0x2B, 0x53), engine::Color3B(0x3D, 0x5A, 0x98), 0.55f,
                              engine::Color3B(0xF4, 0xA2, 0x61));
}

}  // namespace cli
