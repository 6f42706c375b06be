#pragma once

#include "ui/Control.h"

namespace kv::ui {

// An embedded web browser. The model keeps the address asked for and the
// loaded document; the backend's peer does the loading (told by
// Aspect::Navigation) and reports back through the page* calls.
class WebBrowser : public Control {
public:
    WebBrowser(Form& form, std::string name, int index = -1);

    // Navigate: asks the backend to load `address` (raises onBeforeNavigate
    // first; a handler that sets cancel stops it).
    void navigate(std::string address);
    const std::string& requestedAddress() const { return m_requested; }
    const std::string& locationUrl() const { return m_location; }
    // The loaded page's HTML (the body's outer HTML as the backend gives it).
    const std::string& documentHtml() const { return m_html; }
    bool busy() const { return m_busy; }

    // Called by the backend's peer.
    void pageLoaded(std::string address, std::string html);
    void pageFailed(std::string address);
    // A link or form submission inside the page: raises onBeforeNavigate;
    // gives whether the browser may go on.
    bool beforeNavigate(const std::string& address);

    std::function<void(const std::string& address, bool& cancel)> onBeforeNavigate;
    std::function<void(const std::string& address)> onDocumentComplete;

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "WebBrowser"; }

private:
    std::string m_requested;
    std::string m_location;
    std::string m_html;
    bool m_busy { false };
};

}
