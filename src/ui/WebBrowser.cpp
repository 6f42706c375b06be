#include "ui/WebBrowser.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

WebBrowser::WebBrowser(Form& form, std::string name, int index) : Control(form, ControlKind::WebBrowser, std::move(name), index)
{
    methods().add("Navigate", 1, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        navigate(args[0]);
        return std::string();
    });
    methods().add("Navigate2", 1, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        navigate(args[0]);
        return std::string();
    });
}

void WebBrowser::navigate(std::string address)
{
    if (!beforeNavigate(address))
        return;
    m_requested = std::move(address);
    m_busy = true;
    changed(Aspect::Navigation);
}

void WebBrowser::pageLoaded(std::string address, std::string html)
{
    m_location = std::move(address);
    m_html = std::move(html);
    m_busy = false;
    if (onDocumentComplete)
        onDocumentComplete(m_location);
}

void WebBrowser::pageFailed(std::string address)
{
    m_location = std::move(address);
    m_html.clear();
    m_busy = false;
}

bool WebBrowser::beforeNavigate(const std::string& address)
{
    bool cancel = false;
    if (onBeforeNavigate)
        onBeforeNavigate(address, cancel);
    return !cancel;
}

const PropertyTable& WebBrowser::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<WebBrowser>("LocationURL", &WebBrowser::locationUrl, nullptr),
        rows::boolean<WebBrowser>("Busy", &WebBrowser::busy, nullptr),
        rows::text<WebBrowser>("DocumentHTML", &WebBrowser::documentHtml, nullptr),
    });
    return table;
}

}
