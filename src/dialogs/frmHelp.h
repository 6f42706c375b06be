#pragma once

// The instructions window ("help"): the test's help text under the
// instructions title. Loading applies the "instructions." interface
// properties, places the window, sets the title (replacing one a script set
// on the title bar) and keeps the text for the script. It has no HTML mode.

#include "dialogs/InformationWindow.h"

namespace kv::dialogs {

class frmHelp : public InformationWindow {
public:
    static constexpr int kWidth = 7230;
    static constexpr int kHeight = 5070;

    frmHelp(ui::Desktop& desktop, DialogSettings& settings, std::string helpText, std::string title,
            std::string& keptInstructions);

protected:
    void layOut() override;

private:
    void loadWindow();

    std::string m_helpText;
    std::string m_title;
    std::string* m_kept;
};

}
