#include "ui/headless/HeadlessBackend.h"

#include "base/Clock.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/VbError.h"
#include "ui/WebBrowser.h"
#include "ui/headless/PageModel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace kv::ui::headless {

namespace {

// Counts the shown forms, so the main loop knows when none is left.
class HeadlessFormPeer : public FormPeer {
public:
    explicit HeadlessFormPeer(int& shownCount) : m_shownCount(&shownCount) { }
    ~HeadlessFormPeer() override
    {
        if (m_shown)
            --*m_shownCount;
    }
    void update(Aspect) override { }
    void showWindow() override
    {
        if (!m_shown)
            ++*m_shownCount;
        m_shown = true;
    }
    void hideWindow() override
    {
        if (m_shown)
            --*m_shownCount;
        m_shown = false;
    }

private:
    int* m_shownCount;
    bool m_shown { false };
};

class HeadlessControlPeer : public ControlPeer {
public:
    void update(Aspect) override { }
};

// Keeps a Timer control's schedule on the virtual clock.
class HeadlessTimerPeer : public ControlPeer {
public:
    HeadlessTimerPeer(Timer& timer, VirtualClock& clock) : m_timer(&timer), m_clock(&clock) { }
    ~HeadlessTimerPeer() override
    {
        if (m_id)
            m_clock->stop(m_id);
    }

    void update(Aspect aspect) override
    {
        if (aspect != Aspect::All && aspect != Aspect::Enabled && aspect != Aspect::Timer)
            return;
        if (!m_timer->enabled() || m_timer->interval() <= 0) {
            if (m_id)
                m_clock->stop(m_id);
            m_id = 0;
            return;
        }
        if (m_id)
            m_clock->restart(m_id, m_timer->interval());
        else
            m_id = m_clock->start(m_timer->interval(), [timer = m_timer] { timer->fire(); });
    }

private:
    Timer* m_timer;
    VirtualClock* m_clock;
    VirtualClock::TimerId m_id { 0 };
};

// Loads local documents at once, read by the page model; web addresses fail
// (no network in tests). A submission of the page's form goes to the
// address the form names, as a browser's would.
class HeadlessBrowserPeer : public ControlPeer {
public:
    explicit HeadlessBrowserPeer(WebBrowser& browser) : m_browser(&browser) { }

    void update(Aspect aspect) override
    {
        if (aspect == Aspect::Navigation) {
            load(m_browser->requestedAddress());
        } else if (aspect == Aspect::Page) {
            for (const WebBrowser::PageRequest& request : m_browser->takePageRequests()) {
                if (request.kind != WebBrowser::PageRequest::Kind::Submit)
                    continue;
                const std::string target = PageModel::submissionAddress(m_browser->document(), m_browser->locationUrl());
                if (m_browser->beforeNavigate(target))
                    load(target);
            }
        }
    }

private:
    void load(const std::string& address)
    {
        std::string path = address.substr(0, address.find('?'));
        if (base::startsWithNoCase(path, "file://"))
            path = path.substr(7);
        if (base::startsWithNoCase(address, "http") || !base::fileExists(path)) {
            m_browser->pageFailed(address);
            return;
        }
        auto text = base::readFile(path);
        if (!text)
            m_browser->pageFailed(address);
        else
            m_browser->pageLoaded(address, PageModel::parse(*text));
    }

    WebBrowser* m_browser;
};

std::uint32_t little16(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t little32(const std::string& b, std::size_t at) { return little16(b, at) | (little16(b, at + 2) << 16); }

std::uint32_t big16(const std::string& b, std::size_t at)
{
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t big32(const std::string& b, std::size_t at) { return (big16(b, at) << 16) | big16(b, at + 2); }

// The picture's own size from its header: GIF, PNG, BMP, ICO, JPEG. False when none of them.
bool pictureSize(const std::string& b, int& width, int& height)
{
    if (b.size() >= 10 && b.compare(0, 4, "GIF8") == 0) {
        width = static_cast<int>(little16(b, 6));
        height = static_cast<int>(little16(b, 8));
        return true;
    }
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        width = static_cast<int>(big32(b, 16));
        height = static_cast<int>(big32(b, 20));
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        width = static_cast<int>(little32(b, 18));
        height = std::abs(static_cast<std::int32_t>(little32(b, 22)));
        return true;
    }
    if (b.size() >= 8 && little16(b, 0) == 0 && little16(b, 2) == 1 && little16(b, 4) > 0) {
        width = static_cast<unsigned char>(b[6]) == 0 ? 256 : static_cast<unsigned char>(b[6]);
        height = static_cast<unsigned char>(b[7]) == 0 ? 256 : static_cast<unsigned char>(b[7]);
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        std::size_t at = 2;
        while (at + 9 < b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) {
                ++at;
                continue;
            }
            unsigned marker = static_cast<unsigned char>(b[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            std::uint32_t length = big16(b, at + 2);
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                height = static_cast<int>(big16(b, at + 5));
                width = static_cast<int>(big16(b, at + 7));
                return true;
            }
            at += 2 + length;
        }
    }
    return false;
}

}

HeadlessBackend::HeadlessBackend() : m_platform(m_metrics) { }

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<FormPeer> HeadlessBackend::createFormPeer(Form&) { return std::make_unique<HeadlessFormPeer>(m_shownCount); }

std::unique_ptr<ControlPeer> HeadlessBackend::createControlPeer(Control& control)
{
    if (control.kind() == ControlKind::Timer)
        return std::make_unique<HeadlessTimerPeer>(static_cast<Timer&>(control), m_clock);
    if (control.kind() == ControlKind::WebBrowser)
        return std::make_unique<HeadlessBrowserPeer>(static_cast<WebBrowser&>(control));
    return std::make_unique<HeadlessControlPeer>();
}

void HeadlessBackend::serveWait(const char* where)
{
    if (InputWaiter* waiter = inputWaiter()) {
        waiter->programWaits();
        return;
    }
    if (m_waitHandler) {
        auto handler = m_waitHandler;
        handler();
        return;
    }
    std::string message = std::string("headless: the program waits for input in ") + where
        + " and nothing serves it (run it with --drive FILE)";
    if (m_unserved) {
        m_unserved(message);
        return;
    }
    std::cout.flush();
    std::cerr << message << '\n';
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(5);
}

void HeadlessBackend::runModalLoop(Form& form)
{
    std::string where = "the modal window '" + form.scriptName() + "'";
    while (form.isShown())
        serveWait(where.c_str());
}

void HeadlessBackend::endModalLoop(Form&) { }

int HeadlessBackend::runMainLoop()
{
    while (!m_quit && m_shownCount > 0)
        serveWait("the main loop");
    m_quit = false;
    return m_quitStatus;
}

void HeadlessBackend::quit(int status)
{
    m_quit = true;
    m_quitStatus = status;
}

void HeadlessBackend::wait(double seconds) { advance(seconds); }

void HeadlessBackend::advance(double seconds)
{
    if (!(seconds > 0))
        return;
    m_clock.advance(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

void HeadlessBackend::setFollowingClock(base::Clock* clock)
{
    m_followingClock = clock;
    m_clock.setAdvanceObserver([this](std::int64_t ms) {
        if (m_followingClock && m_followingClock->isManual())
            m_followingClock->advance(static_cast<double>(ms) / 1000.0);
    });
}

base::Result<Picture> HeadlessBackend::loadPicture(const std::string& path)
{
    std::string local = base::systemText(base::localPath(path));
    if (!base::fileExists(local))
        return vberr::error(vberr::FileNotFound);
    auto bytes = base::readFile(local);
    if (!bytes)
        return vberr::error(vberr::FileNotFound);
    int width = 0;
    int height = 0;
    if (!pictureSize(*bytes, width, height) || width <= 0 || height <= 0)
        return vberr::error(vberr::InvalidPicture);
    return Picture(path, width, height);
}

base::Status HeadlessBackend::saveSnapshot(Form&, const std::string&) { return {}; }

}
