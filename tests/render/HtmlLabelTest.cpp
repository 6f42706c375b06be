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
