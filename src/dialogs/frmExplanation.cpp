#include "dialogs/frmExplanation.h"

#include "base/Vb.h"

namespace kv::dialogs {

frmExplanation::frmExplanation(ui::Desktop& desktop, DialogSettings& settings, std::string text,
                               std::string& oneShotTitle, std::string testName)
    : InformationWindow(desktop, settings, "frmExplanation", "explanation", kWidth, kHeight)
    , tmrTitle(add<ui::Timer>("tmrTitle"))
    , m_text(std::move(text))
    , m_oneShotTitle(&oneShotTitle)
    , m_testName(std::move(testName))
{
    (void)tmrTitle.setInterval(500);
    tmrTitle.onTimer = [this] {
        if (title().empty())
            setTitle(m_testName);
    };
    addHtmlLabel();
    onLoad = [this] { loadWindow(); };
    onActivate = [this] { activateWindow(); };
    layOut();
}

void frmExplanation::loadWindow()
{
    DialogHooks& hooks = settings().scriptHooks();
    applyThreeD();
    hooks.applyInterfaceProperties(*this, { "explanation." });
    place("explanation");
    if (!m_oneShotTitle->empty()) {
        setTitle(*m_oneShotTitle);
        m_oneShotTitle->clear();
    }
    showText(m_text);
    hooks.runWindowHandler(*this, scriptName(), WindowHandler::Load);
}

void frmExplanation::activateWindow()
{
    if (title().empty() || base::equalsNoCase(title(), "document"))
        setTitle(settings().dialogTitle);
    // What the title timer would do half a second later, done at once so the
    // title bar is never seen empty.
    if (title().empty())
        setTitle(m_testName);
}

}
