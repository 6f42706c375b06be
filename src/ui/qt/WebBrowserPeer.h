#pragma once

#include "ui/qt/BrowserEngine.h"
#include "ui/qt/QtControlPeer.h"

#include <memory>

namespace kv::ui {
class WebBrowser;
}

namespace kv::ui::qt {

// The web-browser control. The browser engine is a plugin, loaded and
// started only when the control is first told to navigate; until then the
// control is a white area, and a program that shows no page never loads it.
class WebBrowserPeer : public QtControlPeer, private BrowserEngineHost {
public:
    // Set on the widget showing a page: keys it moves by go to the page, not to the form.
    static constexpr const char* kPageTakesKeysProperty = "kvPageTakesKeys";

    WebBrowserPeer(QtBackend& backend, WebBrowser& browser);
    ~WebBrowserPeer() override;

    // Whether the engine's view exists (for tests of the lazy start).
    bool hasView() const { return m_engine != nullptr; }
    // The engine plugin's factory, loaded on first use; null when it cannot be loaded.
    static BrowserEngineFactory* engineFactory();

protected:
    void updateKind(Aspect aspect) override;

private:
    bool ensureEngine();
    void navigate(const std::string& address);
    void runPageRequests();

    bool navigationRequested(const QString& address) override;
    void pageFinished(bool ok, const QString& address, const QString& page) override;
    void fieldsChanged(const QString& fields) override;

    WebBrowser& m_browser;
    std::unique_ptr<BrowserEngine> m_engine;
    std::string m_navigatedTo;  // the model's request last passed to the engine
};

}
