#include "dialogs/InformationWindow.h"

#include "dialogs/InformationText.h"
#include "dialogs/Sounds.h"
#include "dialogs/WindowFrame.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/StandardFonts.h"

#include <algorithm>

namespace kv::dialogs {

namespace {

using ui::fonts::tahoma;

constexpr ui::Color kCloseMarkPointed = ui::Color::rgb(255, 255, 0);

}

InformationWindow::InformationWindow(ui::Desktop& desktop, DialogSettings& settings, std::string internalName,
                                     std::string scriptName, int width, int height)
    : ui::Form(desktop, std::move(internalName), std::move(scriptName))
    , lblBG(add<ui::Label>("lblBG"))
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , Text1 { &add<ui::TextBox>("Text1", 0), &add<ui::TextBox>("Text1", 1) }
    , Line1(add<ui::Line>("Line1"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , Shape1(add<ui::Shape>("Shape1"))
    , lblClose(add<ui::Label>("lblClose"))
    , lbl3D { &add<ui::Label>("lbl3D", 0), &add<ui::Label>("lbl3D", 1), &add<ui::Label>("lbl3D", 2),
              &add<ui::Label>("lbl3D", 3) }
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
{
    move(0, 0, width, height);
    setFont(tahoma(8.25, false));

    lblBG.move(135, 120, width - 270, height - 270);
    setUpTitleBar(*this, lblTitleBar, { 135, 120, width - 270, 300 }, lblTitle, { 225, 165, width - 450 - 360, 240 });

    for (int i = 0; i < 2; ++i) {
        ui::TextBox& box = *Text1[i];
        box.move(255, 540, lblBG.width() - 240, lblBG.height() - 1170);
        box.setMultiLine(true);
        box.setScrollBars(i == 1 ? 2 : 0);
        box.setBorderStyle(0);
        box.setBackColor(ui::colors::ButtonFace);
        box.setForeColor(ui::colors::ButtonText);
        box.setFont(tahoma(10, false));
        box.setMousePointer(ui::MousePointer::Arrow);
        box.setLocked(true);
        box.setTabIndex(i);
        // The text is to be read, not edited: the focus goes on to OK.
        box.onGotFocus = [this] { (void)cmdOK.setFocus(); };
    }
    Text1[1]->setVisible(false);

    Line1.setBorderColor(ui::Color::system(ui::SystemColor::ButtonShadow));

    cmdOK.setCaption("&OK");
    cmdOK.setFont(tahoma(8.25, false));
    cmdOK.move(0, 0, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);  // the only button: Escape closes the window as OK does
    cmdOK.setTabIndex(2);
    cmdOK.onClick = [this] { unload(); };

    // The close mark: hidden until a script shows it; pointing at it turns it yellow.
    lblClose.move(width - 135 - 330, 165, 210, 210);
    lblClose.setCaption("x");
    lblClose.setAlignment(2);
    lblClose.setFont(tahoma(8.25, true));
    lblClose.setForeColor(ui::colors::White);
    lblClose.setBackStyle(0);
    lblClose.setVisible(false);
    Shape1.move(lblClose.left() - 15, lblClose.top() - 15, lblClose.width() + 30, lblClose.height() + 30);
    Shape1.setBorderColor(ui::colors::White);
    Shape1.setVisible(false);
    lblClose.onClick = [this] { closeWithSound(); };
    lblClose.onMouseMove = [this](const ui::MouseEvent&) { pointAtClose(true); };
    onMouseMove = [this](const ui::MouseEvent&) { pointAtClose(false); };
    lblBG.onMouseMove = [this](const ui::MouseEvent&) { pointAtClose(false); };
    lblTitleBar.onMouseMove = [this](const ui::MouseEvent&) { pointAtClose(false); };

    setUpEdgeStrips(lbl3D, width, height);

    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, this->scriptName(), WindowHandler::EventTimer);
    };
    // No close box: only the window's own buttons close it.
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
    onResize = [this] { resizeWindow(); };
}

void InformationWindow::putText(const std::string& text)
{
    Text1[0]->setText(text);
    Text1[1]->setText(text);
    ui::TextBox& plain = *Text1[0];
    bool scroll = InformationText::needsScrolling(text, plain.font(), desktop().textMetrics(), plain.width(),
                                                  plain.height());
    Text1[1]->setVisible(scroll);
    if (scroll)
        Text1[1]->zOrder(0);
}

void InformationWindow::addHtmlLabel()
{
    ui::TextBox& plain = *Text1[0];
    m_html = &add<render::HtmlLabel>("HTMLLabel1");
    m_html->move(plain.left(), plain.top(), plain.width(), plain.height());
    m_html->setAppearance(1);
    m_html->setBorderStyle(0);
    m_html->setBackColor(ui::colors::ButtonFace);
    m_html->setEnableAnchors(true);
    m_html->setEnableScroll(true);
    m_html->setEnableTooltips(true);
    m_html->setDefaultFontName("Tahoma");
    m_html->setDefaultFontSize(10);
    m_html->setVisible(false);
    m_html->onHyperlinkClick = [this](const std::string& address) {
        // A link the shell cannot open is ignored.
        (void)desktop().platform().shellOpen(address, "c:\\");
    };
}

void InformationWindow::showText(const std::string& text)
{
    putText(text);
    if (!m_html || !InformationText::showsAsHtml(text))
        return;
    m_document = InformationText::htmlDocument(text);
    const ui::TextBox& plain = *Text1[0];
    m_html->setDefaultFontName(plain.font().name);
    m_html->setDefaultFontSize(plain.font().size);
    m_html->setBackColor(plain.backColor());
    m_html->setEnableScroll(true);
    m_html->setVisible(true);
    m_html->zOrder(0);
    m_html->setDocumentHtml(m_document);  // lays out (Refresh with paint only false)
}

void InformationWindow::place(std::string_view family)
{
    placeWindow(*this, m_settings->positions, family);
}

void InformationWindow::applyThreeD()
{
    dialogs::applyThreeD(*this, *m_settings, lbl3D);
}

void InformationWindow::closeWithSound()
{
    Sounds(desktop().platform(), m_settings->testFolder).close();
    unload();
}

void InformationWindow::pointAtClose(bool onMark)
{
    ui::Color color = onMark ? kCloseMarkPointed : ui::colors::White;
    if (lblClose.foreColor() != color)
        lblClose.setForeColor(color);
    if (Shape1.borderColor() != color)
        Shape1.setBorderColor(color);
}

void InformationWindow::resizeWindow()
{
    if (m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize))
        return;  // "defaultresponse off": the script placed the parts itself
    layOut();
}

void InformationWindow::layOutStrips()
{
    fitEdgeStrips(lbl3D, scaleWidth(), scaleHeight());
    lblClose.setLeft(width() - 135 - 330);
    Shape1.setLeft(lblClose.left() - 15);
}

void InformationWindow::layOut()
{
    // Feedback and explanation: the text fills the body above a separator
    // line; OK sits below it, 90 twips inside the body's right edge.
    layOutStrips();
    int w = width();
    int h = height();
    lblTitleBar.setWidth(w - 270);
    lblTitle.setWidth(std::max(0, w - 450 - 360));
    lblBG.move(lblBG.left(), lblBG.top(), w - 270, h - 270);
    for (ui::TextBox* box : Text1)
        box->move(box->left(), box->top(), std::max(0, lblBG.width() - 240), std::max(0, lblBG.height() - 1170));
    if (m_html) {
        const ui::TextBox& plain = *Text1[0];
        m_html->move(plain.left(), plain.top(), plain.width(), plain.height());
        // The document flows again to the new width.
        if (m_html->visible())
            m_html->refresh(false);
    }
    int separator = Text1[0]->top() + Text1[0]->height() + 90;
    Line1.setEnds(Text1[0]->left(), separator, Text1[0]->left() + Text1[0]->width(), separator);
    cmdOK.move(lblBG.left() + lblBG.width() - 90 - cmdOK.width(), separator + 120);
}

}
