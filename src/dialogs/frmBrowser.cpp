#include "dialogs/frmBrowser.h"

#include "base/Vb.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/WindowFrame.h"
#include "ui/StandardFonts.h"

#include <algorithm>

namespace kv::dialogs {

namespace {

using ui::fonts::tahoma;

}

frmBrowser::frmBrowser(ui::Desktop& desktop, DialogSettings& settings, BrowserHooks hooks)
    : ui::Form(desktop, "frmBrowser", "browser")
    , lblBG(add<ui::Label>("lblBG"))
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , WebBrowser1(add<ui::WebBrowser>("WebBrowser1"))
    , cmdPrint(add<ui::CommandButton>("cmdPrint"))
    , cmdClose(add<ui::CommandButton>("cmdClose"))
    , lbl3D { &add<ui::Label>("lbl3D", 0), &add<ui::Label>("lbl3D", 1), &add<ui::Label>("lbl3D", 2),
              &add<ui::Label>("lbl3D", 3) }
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_hooks(std::move(hooks))
{
    move(0, 0, kWidth, kHeight);
    setFont(tahoma(8.25, false));
    lblBG.move(180, 180, kWidth - 360, kHeight - 360);
    setUpTitleBar(*this, lblTitleBar, { 180, 180, kWidth - 360, 300 }, lblTitle, { 270, 225, kWidth - 540, 240 });
    WebBrowser1.move(300, 600, lblBG.width() - 240, lblBG.height() - 1170);

    cmdClose.setCaption("&Close");
    cmdClose.setFont(tahoma(8.25, false));
    cmdClose.move(0, 0, 1095, 375);
    cmdClose.setCancel(true);
    cmdClose.onClick = [this] { unload(); };
    cmdPrint.setCaption("&Print");
    cmdPrint.setFont(tahoma(8.25, false));
    cmdPrint.move(0, 0, 1095, 375);
    cmdPrint.onClick = [this] {
        setMousePointer(ui::MousePointer::Hourglass);
        WebBrowser1.printPage();
        setMousePointer(ui::MousePointer::Default);
    };
    setUpEdgeStrips(lbl3D, kWidth, kHeight);

    WebBrowser1.onDocumentComplete = [this](const std::string&) {
        if (m_hooks.documentLoaded)
            m_hooks.documentLoaded();
        if (m_hooks.keepSource)
            m_hooks.keepSource(base::trimSpaces(WebBrowser1.documentHtml()));
    };
    WebBrowser1.onBeforeNavigate = [this](const std::string&, bool&) {
        // A page without a form leaves the captured fields as they were.
        if (!WebBrowser1.document().hasForm || !m_hooks.formSubmitted)
            return;
        m_hooks.formSubmitted(WebBrowser1.formEntries());
    };

    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::EventTimer);
    };
    onLoad = [this] {
        placeWindow(*this, m_settings->positions, "browser");
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Load);
    };
    onActivate = [this] { m_settings->scriptHooks().applyInterfaceProperties(*this, { "browser." }); };
    onResize = [this] {
        if (!m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize))
            layOut();
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
}

void frmBrowser::showPage(const std::string& address)
{
    load();
    WebBrowser1.navigate(address);
    showModal();
}

void frmBrowser::layOut()
{
    const int w = width();
    const int h = height();
    fitEdgeStrips(lbl3D, scaleWidth(), scaleHeight());
    lblTitleBar.setWidth(std::max(0, w - 360));
    lblTitle.setWidth(std::max(0, w - 540));
    lblBG.move(lblBG.left(), lblBG.top(), std::max(0, w - 360), std::max(0, h - 360));
    WebBrowser1.move(WebBrowser1.left(), WebBrowser1.top(), std::max(0, lblBG.width() - 240),
                     std::max(0, lblBG.height() - 1170));
    const int buttonTop = WebBrowser1.top() + WebBrowser1.height() + 90;
    cmdClose.move(lblBG.left() + lblBG.width() - 90 - cmdClose.width(), buttonTop);
    cmdPrint.move(cmdClose.left() - 90 - cmdPrint.width(), buttonTop);
}

}
