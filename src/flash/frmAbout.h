#pragma once

// The About window ("about"): the program's name, the build's version and
// legal notice, and OK.

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"

#include <string>

namespace kv::flash {

class frmAbout : public ui::Form {
public:
    static constexpr int kWidth = 5400;
    static constexpr int kHeight = 3300;

    // `testName` is the test on study; `versionText` the build's version box text.
    frmAbout(ui::Desktop& desktop, const std::string& testName, const std::string& versionText,
             const ui::Form* owner);

    ui::Label& lblTitle;
    ui::Label& lblTest;
    ui::Label& lblVersion;
    ui::CommandButton& cmdOK;

private:
    const ui::Form* m_owner;
};

}
