#pragma once

// The web-browser window ("browser"): a drawn title bar, the body, the
// browser control WebBrowser1 and the buttons "&Print" and "&Close". The
// opener tells it where to navigate and shows it modally. When a page has
// finished loading the window runs the script's document handler and keeps
// the page body as the last page source; before every navigation away from
// a page with a form it hands the first form's fields to the opener (the
// script's form store and its submission handler).

#include "dialogs/DialogSettings.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Timer.h"
#include "ui/WebBrowser.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv::dialogs {

struct BrowserHooks {
    // A page finished loading: the script's "onshowhtmldocument".
    std::function<void()> documentLoaded;
    // The page is left while it holds a form: its fields, then "onsubmitform".
    std::function<void(std::vector<std::pair<std::string, std::string>> fields)> formSubmitted;
    // The body of the page just loaded ($BROWSER.HTMLSOURCE).
    std::function<void(const std::string& html)> keepSource;
};

class frmBrowser : public ui::Form {
public:
    static constexpr int kWidth = 9600;
    static constexpr int kHeight = 7200;

    frmBrowser(ui::Desktop& desktop, DialogSettings& settings, BrowserHooks hooks);

    ui::Label& lblBG;
    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::WebBrowser& WebBrowser1;
    ui::CommandButton& cmdPrint;
    ui::CommandButton& cmdClose;
    std::array<ui::Label*, 4> lbl3D;
    ui::Timer& EventTimer;

    // Navigates to `address` and shows the window modally.
    void showPage(const std::string& address);

private:
    void layOut();

    DialogSettings* m_settings;
    BrowserHooks m_hooks;
};

}
