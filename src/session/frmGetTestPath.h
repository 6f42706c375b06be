#pragma once

// The test locator ("testbrowser", caption "Test Locator"): a folder tree of
// the file system in place of a drive and a folder list, a hidden file list,
// OK (enabled only in a folder that holds "test.dat") and Cancel, and the
// close label "x". Choosing an entry of the folder list opens that folder:
// the first entries are the folders from the root down to the open folder
// (choosing one goes back up to it), the entries below them its subfolders.

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Timer.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::session {

class Session;

class frmGetTestPath : public ui::Form {
public:
    static constexpr const char* kCaption = "Test Locator";
    static constexpr const char* kBrowseText =
        "Browse for the path that contains the test you want to use. This path will become the default path "
        "each time this software is started. Test authors can change this default path later from the "
        "authoring tool (see its help on the start-up path).";

    explicit frmGetTestPath(Session& session);

    // Shows the window modally; gives the chosen header path, none when cancelled.
    std::optional<std::string> choose();

    // Opens `folder` (a local path) in the folder list.
    void openFolder(const std::string& folder);
    const std::string& currentFolder() const { return m_folder; }

    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::Label& lblText;
    ui::Label& lblPath;
    ui::ListBox& dirFolders;
    ui::ListBox& filFiles;
    ui::CommandButton& cmdOK;
    ui::CommandButton& cmdCancel;
    ui::Label& lblClose;
    ui::Timer& EventTimer;

private:
    void folderChosen();
    void cancel();

    Session& m_session;
    std::string m_folder;
    std::vector<std::string> m_entries;  // the folder each list entry opens
    std::optional<std::string> m_headerPath;
    bool m_accepted { false };
    bool m_keyMoving { false };  // arrow keys move the folder list's highlight only
};

}
