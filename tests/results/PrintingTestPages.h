#pragma once

// The recorded pages of the headless printer, read back for the printing tests.
// Headless metrics: a character of a font of size s is round(10 s) twips wide
// (+1 when bold), a line round(24 s) twips high; the page is 12240 x 15840.

#include "results/Printing.h"
#include "ui/headless/HeadlessMetrics.h"
#include "ui/headless/HeadlessPlatform.h"

#include <ostream>
#include <string>
#include <vector>

namespace printing_test {

struct Placed {
    int page { 0 };  // from 1
    int x { 0 };
    int y { 0 };
    std::string text;
    bool bold { false };
    bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "{page " << p.page << ", " << p.x << ", " << p.y << ", \"" << p.text << "\"" << (p.bold ? ", bold" : "")
               << "}";
}

struct Rule {
    int page { 0 };
    int x1 { 0 };
    int y1 { 0 };
    int x2 { 0 };
    int y2 { 0 };
    int width { 1 };
    bool operator==(const Rule&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rule& r)
{
    return out << "{page " << r.page << ", (" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ") w" << r.width
               << "}";
}

class Pages {
public:
    Pages() : platform(metrics), printing(platform, "Algebra") { }

    const kv::ui::headless::PrintedDocument& document(std::size_t i = 0) const { return platform.printedDocuments().at(i); }

    // Every text drawn, in drawing order.
    std::vector<Placed> texts(std::size_t doc = 0) const
    {
        std::vector<Placed> out;
        const auto& pages = document(doc).pages;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const kv::ui::DisplayItem& item : pages[p].items()) {
                if (item.kind == kv::ui::DisplayItem::Kind::Text)
                    out.push_back({ static_cast<int>(p) + 1, item.rect.left, item.rect.top, item.text, item.font.bold });
            }
        }
        return out;
    }

    std::vector<Rule> lines(std::size_t doc = 0) const
    {
        std::vector<Rule> out;
        const auto& pages = document(doc).pages;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const kv::ui::DisplayItem& item : pages[p].items()) {
                if (item.kind == kv::ui::DisplayItem::Kind::Line)
                    out.push_back({ static_cast<int>(p) + 1, item.rect.left, item.rect.top, item.rect.right(),
                                    item.rect.bottom(), item.lineWidth });
            }
        }
        return out;
    }

    kv::ui::headless::HeadlessMetrics metrics;
    kv::ui::headless::HeadlessPlatform platform;
    kv::results::Printing printing;
};

}
