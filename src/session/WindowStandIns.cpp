#include "session/WindowStandIns.h"

#include "dialogs/frmBrowser.h"
#include "dialogs/frmDragAndDrop.h"
#include "dialogs/frmExplanation.h"
#include "dialogs/frmFullExhibit.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmHotSpot.h"
#include "dialogs/frmSplash.h"
#include "dialogs/frmTestMessage.h"
#include "results/frmScore.h"
#include "session/Session.h"
#include "session/frmMarkedQuestions.h"
#include "session/frmNQuestions.h"
#include "ui/Form.h"

namespace kv::session {

WindowStandIns::WindowStandIns(Session& session) : m_session(session) {}

std::unique_ptr<ui::Form> WindowStandIns::make(std::string_view internalName)
{
    ui::Desktop& desktop = m_session.desktop();
    dialogs::DialogSettings& settings = m_session.dialogSettings;
    if (internalName == "frmTestMessage")
        return std::make_unique<dialogs::frmTestMessage>(desktop, settings, m_feedback, m_kept);
    if (internalName == "frmExplanation")
        return std::make_unique<dialogs::frmExplanation>(desktop, settings, std::string(), m_oneShot, std::string());
    if (internalName == "frmHelp")
        return std::make_unique<dialogs::frmHelp>(desktop, settings, std::string(), std::string(), m_kept.instructions);
    if (internalName == "frmFullExhibit")
        return std::make_unique<dialogs::frmFullExhibit>(desktop, settings, m_oneShot);
    if (internalName == "frmMarkedQuestions")
        return std::make_unique<frmMarkedQuestions>(m_session, ReviewKind::DuringTest);
    if (internalName == "frmNQuestions")
        return std::make_unique<frmNQuestions>(m_session);
    if (internalName == "frmScore")
        return std::make_unique<results::frmScore>(desktop, settings, m_score);
    if (internalName == "frmDragAndDrop")
        return std::make_unique<dialogs::frmDragAndDrop>(desktop, settings);
    if (internalName == "frmHotSpot")
        return std::make_unique<dialogs::frmHotSpot>(desktop, settings, [] { return 1; });
    if (internalName == "frmBrowser")
        return std::make_unique<dialogs::frmBrowser>(desktop, settings, dialogs::BrowserHooks {});
    if (internalName == "frmSplash")
        return std::make_unique<dialogs::frmSplash>(desktop);
    if (internalName == "frmEmail")
        return std::make_unique<results::frmEmail>(desktop, settings, m_email);
    return nullptr;
}

}
