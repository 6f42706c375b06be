#pragma once

// The HTML label `HTMLLabel`: shows a small HTML document (formatted text,
// lists, simple tables, pictures as their ALT text unless the host supplies
// them, links) on the face of a window. Assigning DocumentHTML parses the
// text and lays it out; painting redraws from the stored boxes.
//
// The drawing area is the control less one pixel on each side when
// Appearance is 1 (three-dimensional frame). Scrolling, the pointer over
// links and clicks are not handled here yet: the scroll position stays 0 and
// the link boxes are in document() for them.

#include "render/HtmlDocument.h"
#include "render/HtmlLayout.h"
#include "ui/OwnerDrawnControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace kv::render {

class HtmlLabel : public ui::OwnerDrawnControl {
public:
    static constexpr std::string_view kVersion = "0.2.0";

    HtmlLabel(ui::Form& form, std::string name, int index = -1);

    // The normalised document text.
    const std::string& documentHtml() const { return m_document.normalisedText(); }
    void setDocumentHtml(std::string_view html);
    std::string documentTitle() const;

    const std::string& defaultFontName() const { return m_document.baseFontName(); }
    void setDefaultFontName(std::string name);
    double defaultFontSize() const { return m_document.baseFontSize(); }
    void setDefaultFontSize(double size);
    bool enableAnchors() const { return m_document.anchorsEnabled(); }
    void setEnableAnchors(bool on) { m_document.setAnchorsEnabled(on); }
    bool enableScroll() const { return m_enableScroll; }
    void setEnableScroll(bool on) { m_enableScroll = on; }
    bool enableTooltips() const { return m_enableTooltips; }
    void setEnableTooltips(bool on) { m_enableTooltips = on; }

    // Lays the document out again (false) or only repaints (true).
    void refresh(bool paintOnly);

    // The drawing area in pixels.
    int areaWidth() const;
    int areaHeight() const;
    // The scroll position in document pixels (0 until scrolling exists).
    int scrollOffset() const { return m_scrollOffset; }

    const HtmlDocument& document() const { return m_document; }

    // The host supplies pictures for IMG sources and the body's background;
    // without a handler (or an empty picture) they show as their ALT text.
    std::function<ui::Picture(std::string_view source)> onLoadImage;
    // A link that is neither an in-page anchor nor a "VB:" call was followed.
    std::function<void(const std::string& address)> onHyperlinkClick;

    void paint(ui::Surface& surface) override;
    const ui::PropertyTable& properties() const override;
    std::string typeName() const override { return "HTMLLabel"; }

private:
    void layOut();
    HtmlLayout::PictureLoader loader() const;

    HtmlDocument m_document;
    bool m_enableScroll { false };
    bool m_enableTooltips { true };
    bool m_laidOut { false };
    int m_scrollOffset { 0 };
};

}
