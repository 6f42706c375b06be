#include "ui/Desktop.h"

#include "base/Vb.h"
#include "ui/Backend.h"
#include "ui/Form.h"
#include "ui/Platform.h"
#include "ui/VbError.h"

#include <algorithm>

namespace kv::ui {

Desktop::Desktop(Backend& backend) : m_backend(&backend) { }

Desktop::~Desktop() = default;

Platform& Desktop::platform() const { return m_backend->platform(); }

const TextMetrics& Desktop::textMetrics() const { return m_backend->textMetrics(); }

Size Desktop::screenSize() const { return m_backend->platform().screenSize(); }

Size Desktop::availableScreenSize() const { return m_backend->platform().availableScreenSize(); }

Point Desktop::centredPosition(Size size) const
{
    Size screen = availableScreenSize();
    // Whole twips, rounded towards zero as the integer division of the heritage
    // does. A window larger than the screen starts at the screen's edge rather
    // than above or left of it, where its title bar could not be reached.
    int left = (screen.width - size.width) / 2;
    int top = (screen.height - size.height) / 2;
    return { left < 0 ? 0 : left, top < 0 ? 0 : top };
}

std::vector<Form*> Desktop::shownForms() const { return m_shown; }

Form* Desktop::topModal() const
{
    for (auto it = m_modal.rbegin(); it != m_modal.rend(); ++it) {
        if ((*it)->isShown())
            return *it;
    }
    return nullptr;
}

Form* Desktop::findForm(std::string_view name) const
{
    for (Form* form : m_forms) {
        if (base::equalsNoCase(form->scriptName(), name) || base::equalsNoCase(form->internalName(), name))
            return form;
    }
    for (Form* form : m_forms) {
        const std::string& internal = form->internalName();
        if (base::startsWithNoCase(internal, "frm") && base::equalsNoCase(std::string_view(internal).substr(3), name))
            return form;
    }
    return nullptr;
}

base::Result<Object*> Desktop::findObject(std::string_view window, std::string_view control, int index) const
{
    Form* form = findForm(base::trimSpaces(window));
    if (!form)
        return vberr::error(vberr::ObjectRequired);
    std::string name = base::trimSpaces(control);
    if (name.empty())
        return static_cast<Object*>(form);
    auto found = form->control(name, index);
    if (!found)
        return found.error();
    return static_cast<Object*>(*found);
}

int Desktop::runMainLoop() { return m_backend->runMainLoop(); }

void Desktop::formCreated(Form& form) { m_forms.push_back(&form); }

void Desktop::formDestroyed(Form& form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), &form), m_forms.end());
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), &form), m_shown.end());
    m_modal.erase(std::remove(m_modal.begin(), m_modal.end(), &form), m_modal.end());
    if (m_active == &form)
        m_active = nullptr;  // no events from a destructor
}

void Desktop::formShown(Form& form)
{
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), &form), m_shown.end());
    m_shown.insert(m_shown.begin(), &form);
}

void Desktop::formHidden(Form& form)
{
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), &form), m_shown.end());
    if (m_active == &form)
        m_active = nullptr;
}

void Desktop::activateNext()
{
    if (m_active)
        return;
    Form* next = topModal();
    if (!next && !m_shown.empty())
        next = m_shown.front();
    if (next)
        next->activate();
}

void Desktop::formActivated(Form& form)
{
    m_active = &form;
    formShown(form);  // to the front
}

void Desktop::modalStarted(Form& form) { m_modal.push_back(&form); }

void Desktop::modalEnded(Form& form)
{
    auto it = std::find(m_modal.rbegin(), m_modal.rend(), &form);
    if (it != m_modal.rend())
        m_modal.erase(std::next(it).base());
}

}
