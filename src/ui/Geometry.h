#pragma once

// Positions and sizes of the forms runtime. Unless a name says otherwise they
// are in twips: 15 twips to a pixel, 20 twips to a point.

namespace kv::ui {

constexpr int kTwipsPerPixel = 15;
constexpr int kTwipsPerPoint = 20;

struct Point {
    int x { 0 };
    int y { 0 };
    bool operator==(const Point&) const = default;
};

struct Size {
    int width { 0 };
    int height { 0 };
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    bool operator==(const Rect&) const = default;
};

inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
// Whole pixels, rounded to the nearest (half away from zero).
inline int twipsToPixels(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); }

}
