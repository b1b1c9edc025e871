#pragma once
// Records that stand for the whole screen (SpriteQuad::coversScreen): the
// rule that marks them and what a backend draws for them, the same for every
// backend.
//
// A window may be wider or taller than the design's proportions; it shows
// the design area in a column and clears the bars beside it. Whatever
// covers the design area covers the window: a colour (the dim behind a
// popup, a curtain) fills the whole output, and a picture (the screen's
// backdrop) goes on sideways as mirrored copies of itself, so its left and
// right edges meet themselves and nothing ends in a hard vertical edge at
// the column. A picture is not repeated upwards or downwards: a sky upside
// down is no sky; a tall window's top and bottom bars keep the clear.
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

namespace engine {

// Whether `box` under `nodeToWorld` is upright and covers the design area
// (from the world origin, `area` in size). A couple of points short still
// counts: a window's column is rounded to whole pixels, which can leave the
// design area that much wider or taller than a widget made at the design size.
bool coversArea(const Rect& box, const AffineTransform& nodeToWorld, const Size& area);

// What to draw for `quad`, marked coversScreen, on a screen whose whole output
// is `output` (in the space the records map to): a colour as one quad over
// the output; an upright picture as itself and its copies beside it, every
// other one mirrored, until they reach both sides of the output. None of the
// quads returned is marked; a quad turned or skewed comes back as it is.
std::vector<SpriteQuad> screenCover(const SpriteQuad& quad, const Rect& output);

}  // namespace engine
