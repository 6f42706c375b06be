#pragma once

// The forms of one program and the backend that shows them: which forms exist,
// which are shown (front to back), which is active, the stack of modal
// showings. One Desktop per program, passed by reference.

#include "base/Result.h"
#include "ui/Geometry.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kv::ui {

class Backend;
class Form;
class Object;
class Platform;
class TextMetrics;

class Desktop {
public:
    explicit Desktop(Backend& backend);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Backend& backend() const { return *m_backend; }
    Platform& platform() const;
    const TextMetrics& textMetrics() const;
    // The screen's size in twips.
    Size screenSize() const;
    // The part of the screen windows may take, in twips: no window is larger.
    Size availableScreenSize() const;
    // Where a form of `size` sits centred: ((screen - size) / 2) in whole twips,
    // never less than 0 (a window larger than the screen keeps its title bar on it).
    Point centredPosition(Size size) const;

    // Every form that exists, in creation order.
    const std::vector<Form*>& forms() const { return m_forms; }
    // Shown forms, front (topmost) first.
    std::vector<Form*> shownForms() const;
    Form* activeForm() const { return m_active; }
    // The innermost modal form still shown, null when none.
    Form* topModal() const;
    // A form by its script name or internal name, case ignored; null when none.
    Form* findForm(std::string_view name) const;
    // The object a path names: the form `window` itself when `control` is
    // empty, else its control or array element (`index` -1: none). Errors:
    // 424 for an unknown window, and those of Form::control.
    base::Result<Object*> findObject(std::string_view window, std::string_view control, int index = -1) const;

    // Runs after a form's own Load handler, while the form is still loaded:
    // the program's hook for what belongs to every window's load.
    std::function<void(Form&)> onFormLoaded;

    // Runs the program's main loop until no form is shown or quit() is asked.
    int runMainLoop();

    // Bookkeeping called by Form.
    void formCreated(Form& form);
    void formDestroyed(Form& form);
    void formShown(Form& form);
    void formHidden(Form& form);
    // After a form was hidden or unloaded: the window under it becomes active
    // again (the innermost modal one, else the topmost), when none is active.
    void activateNext();
    void formActivated(Form& form);
    void modalStarted(Form& form);
    void modalEnded(Form& form);

private:
    Backend* m_backend;
    std::vector<Form*> m_forms;
    std::vector<Form*> m_shown;  // front first
    std::vector<Form*> m_modal;  // innermost last
    Form* m_active { nullptr };
};

}
