#pragma once

// A surface that can draw parts of the skinned button's artwork. Surfaces of
// backends that show pictures implement it beside ui::Surface; on others the
// button draws its caption only.

#include "ui/NineSlice.h"
#include "ui/Geometry.h"

namespace kv::ui {

class SkinPainter {
public:
    virtual ~SkinPainter() = default;
    // Draws the part `source` (pixels of the skin picture, see SkinArtwork.h)
    // scaled into `destination` (twips of the surface). False when the skin
    // cannot be drawn.
    virtual bool drawSkinPart(const PixelRect& source, const Rect& destination) = 0;
};

}
