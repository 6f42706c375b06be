#include "flash/frmAbout.h"

#include "flash/frmMsgBox.h"
#include "ui/StandardFonts.h"

namespace kv::flash {

frmAbout::frmAbout(ui::Desktop& desktop, const std::string& testName, const std::string& versionText,
                   const ui::Form* owner)
    : ui::Form(desktop, "frmAbout", "about")
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblTest(add<ui::Label>("lblTest"))
    , lblVersion(add<ui::Label>("lblVersion"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , m_owner(owner)
{
    setBorderStyle(3);
    setCaption("About Flashcards");
    move(0, 0, kWidth, kHeight);
    int inner = scaleWidth();

    lblTitle.setCaption("F L A S H C A R D S");
    lblTitle.setFont(ui::Font { "Arial Narrow", 15.75, true });
    lblTitle.setAlignment(2);
    lblTitle.move(120, 120, inner - 240, 420);
    lblTest.setCaption(testName);
    lblTest.setFont(ui::fonts::tahoma(9, true));
    lblTest.setAlignment(2);
    lblTest.move(120, 600, inner - 240, 300);
    lblVersion.setCaption(versionText);
    lblVersion.setFont(ui::fonts::tahoma());
    lblVersion.setAlignment(2);
    lblVersion.setWordWrap(true);
    lblVersion.move(120, 1000, inner - 240, scaleHeight() - 1000 - 660);

    cmdOK.setCaption("OK");
    cmdOK.move(inner / 2 - 600, scaleHeight() - 570, 1200, 375);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdOK.onClick = [this] { unload(); };

    onLoad = [this] { centreOnOwner(*this, m_owner); };
}

}
