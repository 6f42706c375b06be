#pragma once

// The background window ("bg"): a maximised window without a title bar that
// stays behind every other window of the session. It shows the test's
// background colour, tile and logo, and during preparation the splash panel
// with its progress box (title line, message line, progress bar). With the
// background off it is a window of no size at the centre of the screen.

#include "prep/PrepProgress.h"
#include "render/ProgressBar.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Timer.h"
#include "ui/WebBrowser.h"

#include <optional>

#include <string>

namespace kv::session {

class Session;

class frmBackground : public ui::Form, public prep::PrepProgress {
public:
    static constexpr int kSplashMinWidth = 2745;
    static constexpr int kSplashMinHeight = 720;
    static constexpr int kProgressMargin = 165;

    explicit frmBackground(Session& session);
    ~frmBackground() override;

    // The size of the screen (background on) or 0 x 0 at its centre (off).
    void applyBackgroundMode();
    // Paints BackgroundColor, the tile and the logo of the header.
    void paintBackground();
    // Builds and shows the splash panel: splash.gif, .jpg, .bmp of the test folder.
    void buildSplashPanel();
    void showPanel(bool shown);
    // With the background off the window shrinks to 0 x 0 after the preparation.
    void finishPreparation();

    void setTitleLine(std::string text) { lblProgressTitle.setCaption(std::move(text)); }
    void setMessage(std::string text) { lblProgressMessage.setCaption(std::move(text)); }

    // The preparation's progress.
    void showMessage(std::string_view text) override { setMessage(std::string(text)); }
    void setProgressRange(int low, int high) override;
    void setProgressValue(int value) override;
    void setBusy(bool busy) override;

    ui::PictureBox& picBackground;
    ui::Image& imgLogo;
    ui::PictureBox& picSplash;
    ui::PictureBox& picProgress;
    ui::Label& lblProgressTitle;
    ui::Label& lblProgressMessage;
    render::ProgressBar& ProgressBar1;
    ui::Timer& EventTimer;
    ui::Timer& PauseTimer;
    // The hidden browser that fetches pages for the script.
    ui::WebBrowser& WebBrowser1;

    // Fetches a page with the hidden browser: the hourglass while it loads,
    // events processed until the document is complete. Gives the body's
    // HTML; nothing when the page does not load (or has not within a minute).
    std::optional<std::string> fetchPage(const std::string& address);

private:
    void layOutSplash();

    Session& m_session;
    int m_rangeLow { 0 };
    int m_rangeHigh { 100 };
};

}
