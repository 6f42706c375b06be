#include "session/frmBackground.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/Sounds.h"
#include "session/Session.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"

namespace kv::session {

namespace {

constexpr int kProgressWidth = 2745 - 2 * 90;
constexpr int kProgressHeight = 720 - 2 * 90;

bool isNone(std::string_view name)
{
    std::string trimmed = base::trimSpaces(name);
    return trimmed.empty() || base::equalsNoCase(trimmed, "NON");
}

}

frmBackground::frmBackground(Session& session)
    : ui::Form(session.desktop(), "frmBackground", "bg")
    , picBackground(add<ui::PictureBox>("picBackground"))
    , imgLogo(add<ui::Image>("imgLogo"))
    , picSplash(add<ui::PictureBox>("picSplash"))
    , picProgress(add<ui::PictureBox>("picProgress"))
    , lblProgressTitle(add<ui::Label>("lblProgressTitle"))
    , lblProgressMessage(add<ui::Label>("lblProgressMessage"))
    , ProgressBar1(add<render::ProgressBar>("ProgressBar1"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , PauseTimer(add<ui::Timer>("PauseTimer"))
    , WebBrowser1(add<ui::WebBrowser>("WebBrowser1"))
    , m_session(session)
{
    setBorderStyle(0);
    setWindowState(2);
    picBackground.setBorderStyle(0);
    picBackground.setAutoRedraw(true);
    imgLogo.setVisible(false);

    picSplash.setBorderStyle(0);
    picSplash.setVisible(false);
    picProgress.setContainer(&picSplash);
    picProgress.setBorderStyle(1);
    picProgress.setBackColor(ui::colors::ButtonFace);
    picProgress.move(0, 0, kProgressWidth, kProgressHeight);
    lblProgressTitle.setContainer(&picProgress);
    lblProgressTitle.move(90, 45, kProgressWidth - 180, 210);
    lblProgressTitle.setFont(ui::fonts::tahomaBold());
    lblProgressTitle.setBackStyle(0);
    lblProgressMessage.setContainer(&picProgress);
    lblProgressMessage.move(90, 255, kProgressWidth - 180, 210);
    lblProgressMessage.setFont(ui::fonts::tahoma());
    lblProgressMessage.setBackStyle(0);
    ProgressBar1.setContainer(&picProgress);
    ProgressBar1.move(90 + (kProgressWidth - 180 - 2460) / 2, kProgressHeight - 165 - 60, 2460, 165);

    // The pause timer only switches itself off on its first tick; the
    // script's waiting statements watch it.
    WebBrowser1.move(0, 0, 0, 0);
    WebBrowser1.setVisible(false);
    PauseTimer.setEnabled(false);
    PauseTimer.onTimer = [this] { PauseTimer.setEnabled(false); };
    EventTimer.onTimer = [this] { m_session.events().raiseWindowEvent("bg", dialogs::WindowHandler::EventTimer); };
    onResize = [this] {
        picBackground.move(0, 0, scaleWidth(), scaleHeight());
        paintBackground();
        layOutSplash();
    };
    session.background = this;
}

frmBackground::~frmBackground()
{
    if (m_session.background == this)
        m_session.background = nullptr;
}

void frmBackground::applyBackgroundMode()
{
    ui::Size screen = desktop().screenSize();
    if (m_session.backgroundOn) {
        setWindowState(2);
        move(0, 0, screen.width, screen.height);
    } else {
        setWindowState(0);
        move(screen.width / 2, screen.height / 2, 0, 0);
    }
    picBackground.move(0, 0, scaleWidth(), scaleHeight());
}

void frmBackground::paintBackground()
{
    data::Rgb colour = m_session.header.colour(data::HeaderField::BackgroundColor);
    ui::Color back = ui::Color::rgb(colour.red, colour.green, colour.blue);
    setBackColor(back);
    picBackground.setBackColor(back);
    ui::Surface& surface = picBackground.surface();
    surface.clear();
    surface.fillRect({ 0, 0, picBackground.width(), picBackground.height() }, back);

    std::string tile = m_session.headerText(data::HeaderField::TileImage);
    if (!isNone(tile)) {
        auto picture = picBackground.loadPicture(base::joinPath(m_session.testFolderPath(), base::trimSpaces(tile)));
        if (picture && !picture->isEmpty()) {
            int w = picture->widthTwips();
            int h = picture->heightTwips();
            for (int y = 0; y < picBackground.height(); y += h)
                for (int x = 0; x < picBackground.width(); x += w)
                    surface.image(*picture, { x, y, w, h });
        }
    }

    std::string logo = m_session.headerText(data::HeaderField::LogoImage);
    imgLogo.setVisible(false);
    if (!isNone(logo)) {
        auto picture = imgLogo.loadPicture(base::joinPath(m_session.testFolderPath(), base::trimSpaces(logo)));
        if (picture && !picture->isEmpty()) {
            int left = static_cast<int>(base::valueOf(m_session.headerText(data::HeaderField::LogoLeft)));
            int top = static_cast<int>(base::valueOf(m_session.headerText(data::HeaderField::LogoTop)));
            imgLogo.setPicture(*picture);
            imgLogo.move(left, top, picture->widthTwips(), picture->heightTwips());
            imgLogo.setVisible(true);
        }
    }
}

void frmBackground::buildSplashPanel()
{
    ui::Picture splash;
    // Each picture that loads replaces the one before: .bmp wins over .jpg over .gif.
    for (const char* name : { "splash.gif", "splash.jpg", "splash.bmp" }) {
        auto picture = picSplash.loadPicture(base::joinPath(m_session.testFolderPath(), name));
        if (picture && !picture->isEmpty())
            splash = *picture;
    }
    picSplash.setPicture(splash);
    int width = std::max(splash.widthTwips(), kSplashMinWidth);
    int height = std::max(splash.heightTwips(), kSplashMinHeight);
    picSplash.move(0, 0, width, height);
    layOutSplash();
    picSplash.setVisible(true);
}

void frmBackground::layOutSplash()
{
    int width = std::max(picSplash.picture().widthTwips(), kSplashMinWidth);
    int height = std::max(picSplash.picture().heightTwips(), kSplashMinHeight);
    bool plain = width == kSplashMinWidth && height == kSplashMinHeight;
    if (!plain) {
        picProgress.move(width - kProgressMargin - kProgressWidth, height - kProgressMargin - kProgressHeight);
    } else if (m_session.backgroundOn) {
        picProgress.move(0, 0);
    } else {
        picProgress.move(15, 15);
        width = kProgressWidth + 90;
        height = kProgressHeight + 90;
    }
    int areaWidth = scaleWidth() > 0 ? scaleWidth() : width;
    int areaHeight = scaleHeight() > 0 ? scaleHeight() : height;
    picSplash.move((areaWidth - width) / 2, (areaHeight - height) / 2, width, height);
}

void frmBackground::showPanel(bool shown)
{
    picSplash.setVisible(shown);
}

void frmBackground::finishPreparation()
{
    showPanel(false);
    if (!m_session.backgroundOn) {
        ui::Size screen = desktop().screenSize();
        move(screen.width / 2, screen.height / 2, 0, 0);
    }
}

void frmBackground::setProgressRange(int low, int high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
    ProgressBar1.setMin(low);
    ProgressBar1.setMax(high);
}

void frmBackground::setProgressValue(int value)
{
    ProgressBar1.setValue(value);
}

void frmBackground::setBusy(bool busy)
{
    setMousePointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

std::optional<std::string> frmBackground::fetchPage(const std::string& address)
{
    setMousePointer(ui::MousePointer::Hourglass);
    WebBrowser1.navigate(address);
    ui::Backend& backend = desktop().backend();
    const std::int64_t started = backend.milliseconds();
    while (WebBrowser1.busy() && backend.milliseconds() - started < 60000)
        backend.wait(0.05);
    setMousePointer(ui::MousePointer::Default);
    if (WebBrowser1.busy() || WebBrowser1.locationUrl().empty() || WebBrowser1.document().bodyHtml.empty())
        return std::nullopt;
    return WebBrowser1.documentHtml();
}

}
