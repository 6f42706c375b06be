#pragma once

namespace kv::render {

struct RgbColour {
    int red { 0 };
    int green { 0 };
    int blue { 0 };

    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

}
