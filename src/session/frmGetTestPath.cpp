#include "session/frmGetTestPath.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/WindowFrame.h"
#include "session/Session.h"
#include "ui/StandardFonts.h"

#include <algorithm>
#include <filesystem>

namespace kv::session {

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 5580;
constexpr int kHeight = 5160;

}

frmGetTestPath::frmGetTestPath(Session& session)
    : ui::Form(session.desktop(), "frmGetTestPath", "testbrowser")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblText(add<ui::Label>("lblText"))
    , lblPath(add<ui::Label>("lblPath"))
    , dirFolders(add<ui::ListBox>("dirFolders"))
    , filFiles(add<ui::ListBox>("filFiles"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , cmdCancel(add<ui::CommandButton>("cmdCancel"))
    , lblClose(add<ui::Label>("lblClose"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_session(session)
{
    move(0, 0, kWidth, kHeight);
    setCaption(kCaption);
    setFont(ui::fonts::tahoma());

    dialogs::setUpTitleBar(*this, lblTitleBar, { 0, 0, kWidth, 315 }, lblTitle, { 120, 60, kWidth - 600, 210 },
                           false);
    lblTitle.setCaption(kCaption);
    dialogs::setUpCloseMark(*this, lblClose, { kWidth - 300, 30, 210, 255 }, lblTitleBar);

    lblText.move(180, 435, kWidth - 360, 855);
    lblText.setCaption(kBrowseText);
    lblText.setWordWrap(true);
    lblText.setFont(ui::fonts::tahoma());
    lblPath.move(180, 1350, kWidth - 360, 210);
    lblPath.setFont(ui::fonts::tahomaBold());
    dirFolders.move(180, 1620, kWidth - 360, 2760);
    dirFolders.setFont(ui::fonts::tahoma());
    dirFolders.setTabIndex(0);
    filFiles.move(180, 1620, kWidth - 360, 2760);
    filFiles.setVisible(false);

    cmdOK.setCaption("OK");
    cmdOK.move(kWidth - 180 - 2 * 1095 - 120, kHeight - 600, 1095, 375);
    cmdOK.setEnabled(false);
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(1);
    cmdCancel.setCaption("Cancel");
    cmdCancel.move(kWidth - 180 - 1095, kHeight - 600, 1095, 375);
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(2);

    // A click opens the folder clicked. From the keyboard the arrows only move
    // the highlight, and Enter opens the highlighted folder; Enter on the open
    // folder is OK's.
    dirFolders.onClick = [this] {
        if (!m_keyMoving)
            folderChosen();
    };
    dirFolders.onKeyDown = [this](ui::KeyEvent& key) {
        if (key.keyCode == ui::keys::Return && key.shift == 0) {
            const int index = dirFolders.listIndex();
            if (index >= 0 && index < static_cast<int>(m_entries.size()) && m_entries[index] != m_folder) {
                folderChosen();
                key.keyCode = 0;
            }
            return;
        }
        m_keyMoving = key.keyCode != ui::keys::Tab;
    };
    dirFolders.onKeyUp = [this](ui::KeyEvent&) { m_keyMoving = false; };
    dirFolders.onLostFocus = [this] { m_keyMoving = false; };
    cmdOK.onClick = [this] {
        m_accepted = true;
        unload();
    };
    cmdCancel.onClick = [this] { cancel(); };
    lblClose.onClick = [this] { cancel(); };
    // "x" is yellow under the mouse and white otherwise.

    EventTimer.onTimer = [this] {
        m_session.events().raiseWindowEvent("testbrowser", dialogs::WindowHandler::EventTimer);
    };
    onLoad = [this] {
        centreOnScreen();
        m_session.events().raiseWindowEvent("testbrowser", dialogs::WindowHandler::Load);
    };
    onResize = [this] { m_session.events().raiseWindowEvent("testbrowser", dialogs::WindowHandler::Resize); };
}

std::optional<std::string> frmGetTestPath::choose()
{
    m_accepted = false;
    if (m_folder.empty()) {
        std::string start = m_session.programFolder.empty() ? std::string("/") : m_session.programFolder;
        openFolder(base::localPath(start).string());
    }
    showModal();
    if (!m_accepted || !m_headerPath)
        return std::nullopt;
    return m_headerPath;
}

void frmGetTestPath::openFolder(const std::string& folder)
{
    std::error_code error;
    fs::path path = fs::weakly_canonical(fs::path(folder), error);
    if (error || !fs::is_directory(path, error))
        path = fs::path("/");
    m_folder = path.string();
    lblPath.setCaption(base::systemText(path));

    // The chain from the root down to this folder, then its subfolders.
    m_entries.clear();
    dirFolders.clear();
    std::vector<fs::path> chain;
    for (fs::path p = path; ; p = p.parent_path()) {
        chain.push_back(p);
        if (p == p.parent_path())
            break;
    }
    std::reverse(chain.begin(), chain.end());
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        std::string name = depth == 0 ? std::string("/") : base::systemText(chain[depth].filename());
        (void)dirFolders.addItem(std::string(depth * 2, ' ') + name);
        m_entries.push_back(chain[depth].string());
    }
    std::vector<fs::path> subfolders;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(path, fs::directory_options::skip_permission_denied, error)) {
        std::error_code kindError;
        if (entry.is_directory(kindError))
            subfolders.push_back(entry.path());
        else
            files.push_back(base::systemText(entry.path().filename()));
    }
    std::sort(subfolders.begin(), subfolders.end());
    std::sort(files.begin(), files.end());
    for (const fs::path& sub : subfolders) {
        (void)dirFolders.addItem(std::string(chain.size() * 2, ' ') + base::systemText(sub.filename()));
        m_entries.push_back(sub.string());
    }
    // The open folder is highlighted, so the arrow keys start from it.
    (void)dirFolders.setListIndex(static_cast<int>(chain.size()) - 1);

    // The file list shows the folder; a "test.dat" in any case makes it a test folder.
    filFiles.clear();
    m_headerPath.reset();
    for (const std::string& file : files) {
        (void)filFiles.addItem(file);
        if (!m_headerPath && base::lowerCase(file) == "test.dat")
            m_headerPath = base::withTrailingSeparator(base::systemText(path)) + file;
    }
    cmdOK.setEnabled(m_headerPath.has_value());
}

void frmGetTestPath::folderChosen()
{
    int index = dirFolders.listIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    std::string target = m_entries[index];
    if (target == m_folder)
        return;
    openFolder(target);
}

void frmGetTestPath::cancel()
{
    m_accepted = false;
    m_headerPath.reset();
    unload();
}

}
