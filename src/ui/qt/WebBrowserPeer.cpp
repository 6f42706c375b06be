#include "ui/qt/WebBrowserPeer.h"

#include "base/Path.h"
#include "ui/WebBrowser.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtText.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kv::ui::qt {

namespace {

// Navigations the page starts itself (links, forms) are put to the model first.
class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(WebBrowser& browser, QObject* parent) : QWebEnginePage(parent), m_browser(browser) { }
    bool m_ownRequest { false };

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame || m_ownRequest || type == NavigationTypeReload || type == NavigationTypeRedirect) {
            m_ownRequest = false;
            return true;
        }
        return m_browser.beforeNavigate(systemText(url.toString()));
    }

private:
    WebBrowser& m_browser;
};

QUrl urlOf(const std::string& address)
{
    const QString text = qtText(address);
    if (text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("about:"))
        || text.startsWith(QStringLiteral("data:")))
        return QUrl(text);
    const QString local = QString::fromStdString(base::localPath(address).string());
    if (QFileInfo::exists(local))
        return QUrl::fromLocalFile(local);
    return QUrl::fromUserInput(text);
}

}

WebBrowserPeer::WebBrowserPeer(QtBackend& backend, WebBrowser& browser) : QtControlPeer(backend, browser), m_browser(browser)
{
    auto* area = new PaintedWidget([this](QPainter& painter) {
        if (!m_view)
            painter.fillRect(widget()->rect(), Qt::white);
    });
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(area, Clicks::FromMouse);
}

void WebBrowserPeer::ensureView()
{
    if (m_view)
        return;
    m_view = new QWebEngineView(widget());
    auto* page = new GuardedPage(m_browser, m_view);
    m_view->setPage(page);
    widget()->layout()->addWidget(m_view);
    QPointer<QWebEngineView> view = m_view;
    QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this, view](bool ok) {
        if (!view)
            return;
        const std::string address = systemText(view->url().toString());
        if (!ok) {
            m_browser.pageFailed(address);
            return;
        }
        view->page()->toHtml([this, view, address](const QString& html) {
            if (view)
                m_browser.pageLoaded(address, systemText(html));
        });
    });
}

void WebBrowserPeer::navigate(const std::string& address)
{
    ensureView();
    m_navigatedTo = address;
    static_cast<GuardedPage*>(m_view->page())->m_ownRequest = true;
    m_view->load(urlOf(address));
}

void WebBrowserPeer::updateKind(Aspect aspect)
{
    if (aspect != Aspect::Navigation && aspect != Aspect::All)
        return;
    const std::string& requested = m_browser.requestedAddress();
    if (requested.empty() || (aspect == Aspect::All && requested == m_navigatedTo))
        return;
    navigate(requested);
}

}
