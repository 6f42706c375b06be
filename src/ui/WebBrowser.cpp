#include "ui/WebBrowser.h"

#include "base/Vb.h"
#include "ui/PropertyRows.h"
#include "ui/VbError.h"
#include "ui/VbValue.h"

namespace kv::ui {

namespace {

// A value read as true or false the way a checked state takes it: the words,
// or a number (not zero is true). Nothing when it is neither.
std::optional<bool> truthOf(std::string_view value)
{
    const std::string lower = base::lowerCase(base::trimSpaces(value));
    if (lower == "true" || lower == "false")
        return lower == "true";
    double number = 0;
    if (base::convertToNumber(lower, number))
        return number != 0;
    return std::nullopt;
}

bool isGroupMember(const PageField& field)
{
    return field.type == "radio" || field.type == "checkbox";
}

}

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

void WebBrowser::pageLoaded(std::string address, PageDocument document)
{
    m_location = std::move(address);
    m_document = std::move(document);
    m_busy = false;
    if (onDocumentComplete)
        onDocumentComplete(m_location);
}

void WebBrowser::pageLoaded(std::string address, std::string html)
{
    PageDocument document;
    document.bodyHtml = std::move(html);
    pageLoaded(std::move(address), std::move(document));
}

void WebBrowser::pageFailed(std::string address)
{
    m_location = std::move(address);
    m_document = {};
    m_busy = false;
}

void WebBrowser::fieldsChanged(std::vector<PageField> fields)
{
    if (m_document.hasForm)
        m_document.fields = std::move(fields);
}

bool WebBrowser::beforeNavigate(const std::string& address)
{
    bool cancel = false;
    if (onBeforeNavigate)
        onBeforeNavigate(address, cancel);
    return !cancel;
}

std::vector<std::pair<std::string, std::string>> WebBrowser::formEntries() const
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (!m_document.hasForm)
        return entries;
    for (const PageField& field : m_document.fields) {
        if (field.type == "checkbox")
            entries.emplace_back(field.name, field.checked ? "True" : "False");
        else if (field.type != "radio" || field.checked)
            entries.emplace_back(field.name, field.value);
    }
    return entries;
}

bool WebBrowser::setFormElement(const std::string& name, const std::string& value)
{
    std::vector<PageField*> named;
    for (PageField& field : m_document.fields)
        if (field.name == name)
            named.push_back(&field);
    if (named.empty())
        return false;
    if (named.size() > 1 && isGroupMember(*named.front())) {
        for (PageField* member : named) {
            if (member->value == value) {
                if (member->type == "radio")
                    for (PageField* other : named)
                        other->checked = false;
                member->checked = true;
                break;
            }
        }
    } else {
        PageField& field = *named.front();
        if (!isGroupMember(field))
            field.value = value;
        if (std::optional<bool> checked = truthOf(value))
            field.checked = *checked;
        else if (isGroupMember(field))
            field.value = value;
    }
    m_requests.push_back({ PageRequest::Kind::SetElement, name, value });
    changed(Aspect::Page);
    return true;
}

void WebBrowser::submitForm()
{
    if (!m_document.hasForm)
        return;
    m_requests.push_back({ PageRequest::Kind::Submit, {}, {} });
    changed(Aspect::Page);
}

void WebBrowser::printPage()
{
    m_requests.push_back({ PageRequest::Kind::Print, {}, {} });
    changed(Aspect::Page);
}

const PropertyTable& WebBrowser::properties() const
{
    // Besides the browser's own properties, the loaded document for drive
    // scripts: its title, its first form's fields by position and a
    // submission of that form.
    const auto fieldAt = [](const Object& object, int index) -> const PageField* {
        const auto& fields = static_cast<const WebBrowser&>(object).document().fields;
        return index >= 0 && index < static_cast<int>(fields.size()) ? &fields[static_cast<std::size_t>(index)] : nullptr;
    };
    PropertyRow value { "FormField", nullptr, nullptr };
    value.getAt = [fieldAt](const Object& object, int index) -> base::Result<std::string> {
        const PageField* field = fieldAt(object, index);
        if (!field)
            return vberr::error(vberr::SubscriptOutOfRange);
        return field->value;
    };
    value.setAt = [fieldAt](Object& object, int index, std::string_view text) -> base::Status {
        const PageField* field = fieldAt(object, index);
        if (!field)
            return vberr::failure(vberr::SubscriptOutOfRange);
        auto& browser = static_cast<WebBrowser&>(object);
        (void)browser.setFormElement(std::string(field->name), std::string(text));
        return {};
    };
    PropertyRow name { "FormFieldName", nullptr, nullptr };
    name.getAt = [fieldAt](const Object& object, int index) -> base::Result<std::string> {
        const PageField* field = fieldAt(object, index);
        if (!field)
            return vberr::error(vberr::SubscriptOutOfRange);
        return field->name;
    };
    PropertyRow checked { "FormFieldChecked", nullptr, nullptr };
    checked.getAt = [fieldAt](const Object& object, int index) -> base::Result<std::string> {
        const PageField* field = fieldAt(object, index);
        if (!field)
            return vberr::error(vberr::SubscriptOutOfRange);
        return vb::fromBoolean(field->checked);
    };
    static const PropertyTable table(&visualProperties(), {
        rows::text<WebBrowser>("LocationURL", &WebBrowser::locationUrl, nullptr),
        rows::boolean<WebBrowser>("Busy", &WebBrowser::busy, nullptr),
        rows::text<WebBrowser>("DocumentHTML", &WebBrowser::documentHtml, nullptr),
        rows::custom("LocationName",
                     [](const Object& o) -> base::Result<std::string> {
                         return static_cast<const WebBrowser&>(o).document().title;
                     },
                     nullptr),
        rows::custom("FormFieldCount",
                     [](const Object& o) -> base::Result<std::string> {
                         return std::to_string(static_cast<const WebBrowser&>(o).document().fields.size());
                     },
                     nullptr),
        rows::custom("SubmitForm", nullptr,
                     [](Object& o, std::string_view) -> base::Status {
                         static_cast<WebBrowser&>(o).submitForm();
                         return {};
                     }),
        value, name, checked,
    });
    return table;
}

}
