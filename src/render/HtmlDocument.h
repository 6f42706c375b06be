#pragma once

// The document of an HTML label: the normalised text, the flat list of
// elements with a tree over it, the links, and the colours and background
// the document sets. Parsing never fails: malformed input gives fewer
// elements or fields left at their defaults.

#include "render/HtmlElement.h"
#include "ui/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::render {

class HtmlDocument {
public:
    // Element indices are 16-bit where the control keeps them.
    static constexpr int kMaxElements = 32767;

    // Replaces the document: normalises, tokenises, classifies and builds the tree.
    void parse(std::string_view text);

    const std::string& normalisedText() const { return m_text; }
    std::vector<HtmlElement>& elements() { return m_elements; }
    const std::vector<HtmlElement>& elements() const { return m_elements; }
    int count() const { return static_cast<int>(m_elements.size()); }
    // Indices of the link elements, collected when anchors are enabled.
    const std::vector<int>& anchors() const { return m_anchors; }

    // The cleaned text that follows the first TITLE element; "Unknown" without one.
    std::string title() const;

    // Tree navigation; -1 when there is none.
    int parentOf(int index) const;
    int firstChildOf(int index) const;
    int nextSiblingOf(int index) const;

    const std::string& baseFontName() const { return m_baseFontName; }
    double baseFontSize() const { return m_baseFontSize; }
    void setBaseFont(std::string name, double size);
    bool anchorsEnabled() const { return m_anchorsEnabled; }
    void setAnchorsEnabled(bool on) { m_anchorsEnabled = on; }

    // The background; a BODY's BGCOLOR sets it and it stays until changed again.
    ui::Color backColour() const { return m_backColour; }
    void setBackColour(ui::Color colour) { m_backColour = colour; }
    ui::Color textColour() const { return m_textColour; }
    ui::Color linkColour() const { return m_linkColour; }
    const std::string& backgroundPicture() const { return m_backgroundPicture; }

private:
    void tokenise();
    void classify(HtmlElement& element);
    void buildTree();

    std::string m_text;
    std::vector<HtmlElement> m_elements;
    std::vector<int> m_anchors;
    std::string m_baseFontName { "Arial" };
    double m_baseFontSize { 10 };
    bool m_anchorsEnabled { false };
    ui::Color m_backColour { ui::colors::ButtonFace };
    ui::Color m_textColour { ui::Color::rgb(0, 0, 0) };
    ui::Color m_linkColour { ui::Color::rgb(0, 0, 255) };
    std::string m_backgroundPicture;
};

}
