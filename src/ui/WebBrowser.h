#pragma once

#include "ui/Control.h"

#include <utility>
#include <vector>

namespace kv::ui {

// One element of a page's first form, as the page holds it now.
struct PageField {
    std::string name;
    std::string type;   // lower case: "text", "checkbox", "radio", "hidden", "select-one", "textarea", "submit", ...
    std::string value;
    bool checked { false };
};

// What the backend reports of a loaded page.
struct PageDocument {
    std::string title;
    std::string bodyHtml;        // the body's outer HTML
    bool hasForm { false };
    std::string formAction;      // the first form's target address, as the page resolves it
    std::string formMethod;      // "get" or "post"
    std::vector<PageField> fields;
};

// An embedded web browser. The model keeps the address asked for and the
// loaded document with its first form; the backend's peer does the loading
// (told by Aspect::Navigation), carries out the page requests (Aspect::Page:
// a form element set, the form submitted) and reports back through the page*
// and fieldsChanged calls.
class WebBrowser : public Control {
public:
    WebBrowser(Form& form, std::string name, int index = -1);

    // A tab stop: the keyboard reaches the links and fields of its page.
    bool canFocus() const override { return true; }

    // Navigate: asks the backend to load `address` (raises onBeforeNavigate
    // first; a handler that sets cancel stops it).
    void navigate(std::string address);
    const std::string& requestedAddress() const { return m_requested; }
    const std::string& locationUrl() const { return m_location; }
    // The loaded page's HTML (the body's outer HTML as the backend gives it).
    const std::string& documentHtml() const { return m_document.bodyHtml; }
    const PageDocument& document() const { return m_document; }
    bool busy() const { return m_busy; }

    // The first form's entries as a submission captures them: each element's
    // name and value, a check box giving "True" or "False", an option button
    // only when it is checked. Empty when the page has no form.
    std::vector<std::pair<std::string, std::string>> formEntries() const;
    // Sets the element `name` of the first form: its value, and its checked
    // state when the value reads as true or false; for a group of option
    // buttons or check boxes, the first member whose value equals `value` is
    // checked. False when the page has no such element.
    bool setFormElement(const std::string& name, const std::string& value);
    // Submits the page's first form as its submit button would.
    void submitForm();
    // Prints the page through the browser's own printing (with its dialog).
    void printPage();

    // A page request for the peer.
    struct PageRequest {
        enum class Kind { SetElement, Submit, Print } kind;
        std::string name;
        std::string value;
    };
    std::vector<PageRequest> takePageRequests() { return std::exchange(m_requests, {}); }

    // Called by the backend's peer.
    void pageLoaded(std::string address, PageDocument document);
    void pageLoaded(std::string address, std::string html);
    void pageFailed(std::string address);
    // The student changed the form (typed, ticked): the fields as they are now.
    void fieldsChanged(std::vector<PageField> fields);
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
    PageDocument m_document;
    std::vector<PageRequest> m_requests;
    bool m_busy { false };
};

}
