#pragma once

// The HTML label `HTMLLabel`: shows a small HTML document (formatted text,
// lists, simple tables, pictures as their ALT text unless the host supplies
// them, links) on the face of a window. Assigning DocumentHTML parses the
// text and lays it out; painting redraws from the stored boxes.
//
// The drawing area is the control less one pixel on each side when
// Appearance is 1 (three-dimensional frame), less the vertical scroll bar
// when EnableScroll is on. The bar (a ScrollBar inside the control) scrolls
// in steps of 10 pixels; Page Up/Down, Up/Down and Ctrl+Home/End move it when
// the control has the focus. Over a link the pointer becomes the hand and
// the tooltip the link's title or address. Releasing a mouse button on a link
// follows it: "#name" scrolls to the element of that anchor name; any other
// address waits 100 ms on a timer (so the mouse event ends before the host
// reacts, which may close the window), then a "VB:" address calls the host
// form's method of that name and any other raises onHyperlinkClick.

#include "render/HtmlDocument.h"
#include "render/HtmlLayout.h"
#include "ui/OwnerDrawnControl.h"
#include "ui/ScrollBar.h"
#include "ui/Timer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    void setEnableScroll(bool on);
    bool enableTooltips() const { return m_enableTooltips; }
    void setEnableTooltips(bool on) { m_enableTooltips = on; }

    // Lays the document out again (false) or only repaints (true).
    void refresh(bool paintOnly);

    // The drawing area in pixels.
    int areaWidth() const;
    int areaHeight() const;
    // The scroll position in document pixels: 10 times the bar's value.
    int scrollOffset() const { return m_scrollOffset; }

    // The inner parts, created when first needed (the bar by EnableScroll or
    // Refresh, the timer by the first click) so that they stand after the
    // control among the form's controls.
    ui::ScrollBar& scrollBar();
    ui::Timer& clickTimer();
    // The link address waiting for the click timer; empty when none.
    const std::string& pendingLink() const { return m_pendingLink; }

    // The first link in document order whose address is not empty and whose
    // box holds the point (view pixels). `edgesIncluded`: a click counts the
    // box's edges, the pointer does not. -1 when there is none.
    int linkAt(int x, int y, bool edgesIncluded) const;

    // A "VB:" link's call, read from the text after "VB:".
    struct VbCall {
        std::string name;
        std::vector<std::string> arguments;
    };
    static VbCall readVbCall(std::string_view text);

    const HtmlDocument& document() const { return m_document; }

    // The host supplies pictures for IMG sources and the body's background;
    // without a handler (or an empty picture) they show as their ALT text.
    std::function<ui::Picture(std::string_view source)> onLoadImage;
    // A link that is neither an in-page anchor nor a "VB:" call was followed.
    std::function<void(const std::string& address)> onHyperlinkClick;

    void paint(ui::Surface& surface) override;
    void userMouse(ui::MouseAction action, const ui::MouseEvent& event) override;
    bool userNavigationKey(int keyCode, int shift) override;
    const ui::PropertyTable& properties() const override;
    std::string typeName() const override { return "HTMLLabel"; }

protected:
    void stateChanged(ui::Aspect aspect) override;

private:
    void layOut();
    HtmlLayout::PictureLoader loader() const;
    // Sizes the drawing area and the bar to the control.
    void applySizing();
    void placeBar();
    int inset() const { return appearance() == 1 ? 15 : 0; }
    void scrollTo(int value);
    void pointerMoved(int x, int y);
    void released(int x, int y);
    void followPendingLink();
    // A mouse position (twips on the control) in view pixels.
    void toViewPixels(const ui::MouseEvent& event, int& x, int& y) const;

    HtmlDocument m_document;
    bool m_enableScroll { false };
    bool m_enableTooltips { true };
    bool m_laidOut { false };
    int m_scrollOffset { 0 };
    // The drawing area, twips.
    int m_areaWidth { 0 };
    int m_areaHeight { 0 };
    int m_sizedWidth { -1 };
    int m_sizedHeight { -1 };
    ui::ScrollBar* m_bar { nullptr };
    ui::Timer* m_timer { nullptr };
    std::string m_pendingLink;
};

}
