#include "ui/qt/WebBrowserPeer.h"

#include "base/Path.h"
#include "ui/WebBrowser.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/PdfJobNames.h"
#include "ui/qt/QtPluginFactory.h"
#include "ui/qt/QtText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

namespace kv::ui::qt {

namespace {

constexpr const char* kPluginFile = "kv_browser_engine.so";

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

std::vector<PageField> fieldsOf(const QJsonArray& array)
{
    std::vector<PageField> fields;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        fields.push_back({ systemText(object.value("name").toString()), systemText(object.value("type").toString()),
                           systemText(object.value("value").toString()), object.value("checked").toBool() });
    }
    return fields;
}

// A text for a script of the page: a JSON string, quotes and all.
QString scriptText(const std::string& text)
{
    const QJsonArray wrapped { qtText(text) };
    const QString json = QString::fromUtf8(QJsonDocument(wrapped).toJson(QJsonDocument::Compact));
    return json.mid(1, json.size() - 2);
}

// Sets a form element as the model did: a group's member by its value, else
// the value and, when the value reads as true or false, the checked state.
const char* const kSetElement = R"JS(
(function (name, value) {
  var form = document.forms[0];
  if (!form) return;
  var element = form.elements[name];
  if (!element) return;
  if (!element.tagName && element.length !== undefined) {
    for (var i = 0; i < element.length; i++)
      if (element[i].value == value) { element[i].checked = true; break; }
    return;
  }
  var word = String(value).trim().toLowerCase();
  var number = Number(word);
  var isBox = element.type == 'checkbox' || element.type == 'radio';
  if (!isBox) element.value = value;
  if (word == 'true' || word == 'false') element.checked = word == 'true';
  else if (word !== '' && !isNaN(number)) element.checked = number != 0;
  else if (isBox) element.value = value;
})(%1, %2)
)JS";

const char* const kSubmit = R"JS(
(function () {
  var form = document.forms[0];
  if (!form) return;
  if (form.requestSubmit) form.requestSubmit(); else form.submit();
})()
)JS";

}

WebBrowserPeer::WebBrowserPeer(QtBackend& backend, WebBrowser& browser) : QtControlPeer(backend, browser), m_browser(browser)
{
    auto* area = new PaintedWidget([this](QPainter& painter) {
        if (!m_engine)
            painter.fillRect(widget()->rect(), Qt::white);
    });
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(area, Clicks::FromMouse);
}

WebBrowserPeer::~WebBrowserPeer() = default;

BrowserEngineFactory* WebBrowserPeer::engineFactory()
{
    static BrowserEngineFactory* factory = loadPluginFactory<BrowserEngineFactory>(kPluginFile);
    return factory;
}

bool WebBrowserPeer::ensureEngine()
{
    if (m_engine)
        return true;
    BrowserEngineFactory* factory = engineFactory();
    if (!factory)
        return false;
    m_engine.reset(factory->create(widget(), *this));
    QWidget* page = m_engine->widget();
    widget()->layout()->addWidget(page);
    // The control's keyboard focus is the page's, and the page takes its own
    // Tab and Enter (its links and fields; QtBackend::routeKey): a student
    // fills in a form of the page from the keyboard.
    widget()->setFocusProxy(page);
    page->setProperty(kPageTakesKeysProperty, true);
    return true;
}

void WebBrowserPeer::navigate(const std::string& address)
{
    m_navigatedTo = address;
    if (!ensureEngine()) {
        // No engine to show pages with: the page does not load.
        m_browser.pageFailed(address);
        return;
    }
    m_engine->load(urlOf(address));
}

void WebBrowserPeer::runPageRequests()
{
    for (const WebBrowser::PageRequest& request : m_browser.takePageRequests()) {
        if (!m_engine)
            continue;
        switch (request.kind) {
        case WebBrowser::PageRequest::Kind::SetElement:
            m_engine->runScript(QString::fromUtf8(kSetElement).arg(scriptText(request.name), scriptText(request.value)));
            break;
        case WebBrowser::PageRequest::Kind::Submit: m_engine->runScript(QString::fromUtf8(kSubmit)); break;
        case WebBrowser::PageRequest::Kind::Print: {
            const auto pdf = PdfJobNames::fromEnvironment();
            m_engine->print(pdf ? QString::fromStdString(base::localPath(PdfJobNames::nextFree(*pdf)).string())
                                : QString());
            break;
        }
        }
    }
}

bool WebBrowserPeer::navigationRequested(const QString& address)
{
    return m_browser.beforeNavigate(systemText(address));
}

void WebBrowserPeer::pageFinished(bool ok, const QString& address, const QString& page)
{
    const std::string where = systemText(address);
    if (!ok) {
        m_browser.pageFailed(where);
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(page.toUtf8()).object();
    PageDocument document;
    document.title = systemText(object.value("title").toString());
    document.bodyHtml = systemText(object.value("html").toString());
    document.hasForm = object.value("hasForm").toBool();
    document.formAction = systemText(object.value("action").toString());
    document.formMethod = systemText(object.value("method").toString());
    document.fields = fieldsOf(object.value("fields").toArray());
    m_browser.pageLoaded(where, std::move(document));
}

void WebBrowserPeer::fieldsChanged(const QString& fields)
{
    m_browser.fieldsChanged(fieldsOf(QJsonDocument::fromJson(fields.toUtf8()).array()));
}

void WebBrowserPeer::updateKind(Aspect aspect)
{
    if (aspect == Aspect::Page) {
        runPageRequests();
        return;
    }
    if (aspect != Aspect::Navigation && aspect != Aspect::All)
        return;
    const std::string& requested = m_browser.requestedAddress();
    if (requested.empty() || (aspect == Aspect::All && requested == m_navigatedTo))
        return;
    navigate(requested);
}

}
