#pragma once

namespace kv::render {

// A rectangle in twips (15 twips to a pixel at 96 dpi), relative to its control.
struct TwipsRect {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

}
