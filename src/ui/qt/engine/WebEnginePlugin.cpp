#include "ui/qt/engine/WebEnginePlugin.h"

#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kv::ui::qt {

namespace {

constexpr const char* kFieldsMessage = "kv-form:";
// How long a closing page waits for its printout into a file to be written.
constexpr int kPdfWaitMilliseconds = 30000;

// Reads the page for the host, and from then on tells it of every change to
// the first form (typing, ticking, the submission itself).
const char* const kReadPage = R"JS(
(function () {
  function fields() {
    var form = document.forms[0];
    if (!form) return null;
    var out = [];
    for (var i = 0; i < form.elements.length; i++) {
      var e = form.elements[i];
      out.push({ name: e.name || '', type: (e.type || e.tagName || '').toLowerCase(),
                 value: e.value == null ? '' : String(e.value), checked: !!e.checked });
    }
    return out;
  }
  if (!window.__kvWatching) {
    window.__kvWatching = true;
    var send = function () { var f = fields(); if (f) console.log('kv-form:' + JSON.stringify(f)); };
    document.addEventListener('input', send, true);
    document.addEventListener('change', send, true);
    document.addEventListener('submit', send, true);
  }
  var form = document.forms[0];
  return JSON.stringify({ title: document.title, html: document.body ? document.body.outerHTML : '',
                          hasForm: !!form, action: form ? form.action : '', method: form ? form.method : '',
                          fields: fields() || [] });
})()
)JS";

class GuardedPage : public QWebEnginePage {
public:
    GuardedPage(BrowserEngineHost& host, QObject* parent) : QWebEnginePage(parent), m_host(host) { }
    bool m_ownRequest { false };

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame || m_ownRequest || type == NavigationTypeReload || type == NavigationTypeRedirect) {
            m_ownRequest = false;
            return true;
        }
        return m_host.navigationRequested(url.toString());
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        if (message.startsWith(QLatin1String(kFieldsMessage)))
            m_host.fieldsChanged(message.mid(static_cast<int>(qstrlen(kFieldsMessage))));
    }

private:
    BrowserEngineHost& m_host;
};

class WebEngine : public BrowserEngine {
public:
    WebEngine(QWidget* parent, BrowserEngineHost& host) : m_host(host)
    {
        m_view = new QWebEngineView(parent);
        m_page = new GuardedPage(host, m_view);
        m_view->setPage(m_page);
        QPointer<QWebEngineView> view = m_view;
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this, view](bool ok) {
            if (!view)
                return;
            const QString address = view->url().toString();
            if (!ok) {
                m_host.pageFinished(false, address, QString());
                return;
            }
            view->page()->runJavaScript(QString::fromUtf8(kReadPage), [this, view, address](const QVariant& result) {
                if (view)
                    m_host.pageFinished(true, address, result.toString());
            });
        });
        QObject::connect(m_page, &QWebEnginePage::pdfPrintingFinished, m_view, [this](const QString&, bool) {
            m_pdfPrinting = false;
            if (m_pdfWait)
                m_pdfWait->quit();
        });
    }

    ~WebEngine() override
    {
        // A page still being printed into a file is left to finish first: the
        // printout would be cut off, and the engine would later report to a
        // page that is gone (seen as a crash when the program ends).
        if (m_pdfPrinting) {
            QEventLoop wait;
            m_pdfWait = &wait;
            QTimer::singleShot(kPdfWaitMilliseconds, &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
            m_pdfWait = nullptr;
        }
        delete m_view;
    }

    QWidget* widget() override { return m_view; }

    void load(const QUrl& url) override
    {
        m_page->m_ownRequest = true;
        m_view->load(url);
    }

    void runScript(const QString& script) override { m_page->runJavaScript(script); }

    void print(const QString& pdfPath) override
    {
        if (!pdfPath.isEmpty()) {
            m_pdfPrinting = true;
            m_page->printToPdf(pdfPath, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            return;
        }
        auto* printer = new QPrinter(QPrinter::HighResolution);
        QPrintDialog dialog(printer, m_view);
        if (dialog.exec() != QDialog::Accepted) {
            delete printer;
            return;
        }
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [printer](bool) { delete printer; },
                         Qt::SingleShotConnection);
        m_view->print(printer);
    }

private:
    BrowserEngineHost& m_host;
    QWebEngineView* m_view { nullptr };
    GuardedPage* m_page { nullptr };
    bool m_pdfPrinting { false };
    QEventLoop* m_pdfWait { nullptr };
};

}

BrowserEngine* WebEnginePlugin::create(QWidget* parent, BrowserEngineHost& host)
{
    return new WebEngine(parent, host);
}

}
