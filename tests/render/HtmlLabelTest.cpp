#include "render/HtmlLabel.h"

#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

using namespace kv;
using render::HtmlLabel;

namespace {

class HtmlLabelControl : public ::testing::Test {
protected:
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    ui::Form form { desktop, "frmTest", "test" };
    ui::headless::HeadlessMetrics metrics;

    std::vector<ui::DisplayItem> texts(HtmlLabel& label)
    {
        ui::DisplayList list;
        ui::RecordingSurface surface(metrics, list);
        label.paint(surface);
        std::vector<ui::DisplayItem> out;
        for (const ui::DisplayItem& item : list.items())
            if (item.kind == ui::DisplayItem::Kind::Text)
                out.push_back(item);
        return out;
    }
};

}

TEST_F(HtmlLabelControl, PropertiesByName)
{
    auto& label = form.add<HtmlLabel>("HTMLLabel1");
    const ui::PropertyTable& p = label.properties();
    EXPECT_EQ(*p.get(label, "Version"), "0.2.0");
    EXPECT_EQ(*p.get(label, "DefaultFontName"), "Arial");
    EXPECT_EQ(*p.get(label, "DefaultFontSize"), "10");
    EXPECT_EQ(*p.get(label, "EnableAnchors"), "False");
    EXPECT_EQ(*p.get(label, "EnableScroll"), "False");
    EXPECT_EQ(*p.get(label, "EnableTooltips"), "True");
    EXPECT_EQ(*p.get(label, "Appearance"), "1");
    EXPECT_EQ(*p.get(label, "DocumentTitle"), "Unknown");
    EXPECT_FALSE(p.set(label, "Version", "1.0").ok());
    EXPECT_FALSE(p.set(label, "DocumentTitle", "x").ok());

    ASSERT_TRUE(p.set(label, "DefaultFontName", "Tahoma").ok());
    ASSERT_TRUE(p.set(label, "DefaultFontSize", "12").ok());
    ASSERT_TRUE(p.set(label, "EnableAnchors", "True").ok());
    ASSERT_TRUE(p.set(label, "DocumentHTML", "<title>T &amp; C</title>\r\n<body bgcolor=red>a</body>").ok());
    EXPECT_EQ(*p.get(label, "DocumentHTML"), "<title>T &#038; C</title> <body bgcolor=red>a</body>");
    EXPECT_EQ(*p.get(label, "DocumentTitle"), "T & C");
    EXPECT_EQ(label.backColor(), ui::Color::rgb(255, 0, 0));
    EXPECT_TRUE(label.enableAnchors());
    EXPECT_EQ(label.defaultFontName(), "Tahoma");
}

TEST_F(HtmlLabelControl, PaintsInsideItsFrame)
{
    auto& label = form.add<HtmlLabel>("HTMLLabel1");
    label.move(0, 0, 6030, 3030);  // 400 x 200 pixels inside the frame
    EXPECT_EQ(label.areaWidth(), 400);
    EXPECT_EQ(label.areaHeight(), 200);
    label.setDocumentHtml("<html><body>one<br>two</body></html>");
    const auto drawn = texts(label);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "one");
    EXPECT_EQ(drawn[0].rect.left, 15 + 4 * 15);
    EXPECT_EQ(drawn[0].rect.top, 15 + 4 * 15);
    EXPECT_EQ(drawn[1].rect.top, 15 + 24 * 15);
    EXPECT_EQ(drawn[0].font.name, "Arial");
    // The layout stored each element's box in document pixels.
    EXPECT_EQ(label.document().elements()[4].top, 24);

    label.setAppearance(0);
    label.refresh(false);
    EXPECT_EQ(texts(label)[0].rect.left, 4 * 15);

    // Pictures show as their ALT text unless the host supplies them.
    label.setDocumentHtml("<body><img src=logo.gif alt=Logo></body>");
    EXPECT_EQ(texts(label)[0].text, "[Logo]");
    label.onLoadImage = [](std::string_view) { return ui::Picture("logo.gif", 10, 10); };
    label.refresh(false);
    EXPECT_TRUE(texts(label).empty());
}

TEST_F(HtmlLabelControl, PaintsItsWholeFaceAndNoTextOutsideTheView)
{
    // A window may hold a plain text box behind the label: every pixel of the
    // label's face is painted, and a line that runs below the view is cut off
    // at the view's edge instead of spilling into the strip under it.
    for (int appearance : { 0, 1 }) {
        auto& label = form.add<HtmlLabel>("HTMLLabel" + std::to_string(appearance));
        label.setAppearance(appearance);
        label.setEnableScroll(true);
        label.move(0, 0, 6030, 1380);  // the fifth line runs below the view
        std::string html = "<body>";
        for (int i = 0; i < 30; ++i)
            html += "line " + std::to_string(i) + "<br>";
        label.setDocumentHtml(html + "</body>");
        label.refresh(false);

        ui::DisplayList list;
        ui::RecordingSurface surface(metrics, list);
        label.paint(surface);
        const int inset = appearance == 1 ? 15 : 0;
        const ui::Rect view { inset, inset, label.areaWidth() * 15, label.areaHeight() * 15 };
        const ui::Rect bar { label.scrollBar().left(), label.scrollBar().top(), label.scrollBar().width(), label.scrollBar().height() };
        for (int y = 7; y < label.height(); y += 15) {
            for (int x = 7; x < label.width(); x += 15) {
                const ui::Point p { x, y };
                if (bar.contains(p))
                    continue;  // the bar is a control of its own, drawn over the label
                const ui::DisplayItem* top = nullptr;
                for (const ui::DisplayItem& item : list.items())
                    if ((item.kind == ui::DisplayItem::Kind::FillRect || item.kind == ui::DisplayItem::Kind::Text) && item.rect.contains(p))
                        top = &item;
                const bool onFrame = appearance == 1 && (x < 15 || y < 15 || x >= label.width() - 15 || y >= label.height() - 15);
                if (onFrame)
                    continue;  // the frame's lines
                ASSERT_NE(top, nullptr) << "unpainted at " << x << "," << y << " appearance " << appearance;
                if (!view.contains(p)) {
                    EXPECT_EQ(top->kind, ui::DisplayItem::Kind::FillRect)
                        << "text \"" << top->text << "\" outside the view at " << x << "," << y << " appearance " << appearance;
                }
            }
        }
    }
}
