#pragma once

#include "ui/qt/QtControlPeer.h"

class QWebEngineView;

namespace kv::ui {
class WebBrowser;
}

namespace kv::ui::qt {

// The web-browser control. The browser engine is started only when the
// control is first told to navigate; until then the control is a white area.
class WebBrowserPeer : public QtControlPeer {
public:
    WebBrowserPeer(QtBackend& backend, WebBrowser& browser);

    // Whether the engine's view exists (for tests of the lazy start).
    bool hasView() const { return m_view != nullptr; }

protected:
    void updateKind(Aspect aspect) override;

private:
    void ensureView();
    void navigate(const std::string& address);

    WebBrowser& m_browser;
    QWebEngineView* m_view { nullptr };
    std::string m_navigatedTo;  // the model's request last passed to the engine
};

}
