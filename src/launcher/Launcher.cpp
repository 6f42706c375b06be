#include "launcher/Launcher.h"

#include "base/Clock.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Random.h"
#include "base/Vb.h"
#include "data/QuestionFile.h"
#include "data/ScriptFile.h"
#include "data/TestHeader.h"
#include "dialogs/frmBrowser.h"
#include "launcher/LinkCommand.h"
#include "launcher/PlayFolder.h"
#include "launcher/PropertyFile.h"
#include "launcher/StudentOptions.h"
#include "ui/CommandLine.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"

#include <algorithm>
#include <cstdlib>

namespace kv::launcher {

namespace {

constexpr const char* kPlayFolderName = "play";
constexpr const char* kClientProgram = "kvc";
constexpr const char* kFlashcardProgram = "flash";
constexpr const char* kNoPackageTitle = "No Test Package";
constexpr const char* kInitializationError = "There was an error in trying to initialize the test.";
constexpr const char* kScoreHistoryErrorTitle = "Score History Not Updated";
constexpr const char* kScoreHistoryTitle = "Score Record";

// The working folder of shell opens: the user's home folder.
std::string shellFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

// A folder as a local path that ends with one separator.
std::string localFolder(std::string_view folder)
{
    std::string path = base::systemText(base::localPath(folder));
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path + "/";
}

// The session files a run leaves in a test folder.
const std::vector<std::string>& sessionFiles()
{
    static const std::vector<std::string> names { "student.log", "session_score.htm", ".log" };
    return names;
}

}

Launcher::Launcher(ui::Desktop& desktop, base::Random& random, const base::Clock& clock, std::string baseFolder,
                   std::string_view commandLine, ProgramLocator programs)
    : m_desktop(desktop)
    , m_reader(random, clock, data::ScramblerVariant::Client)
    , m_writer(random, clock, data::ScramblerVariant::Launcher)
    , m_base(base::withTrailingSeparator(baseFolder))
    , m_packageId(packageIdOf(commandLine))
    , m_programs(std::move(programs))
    , m_dialogs(desktop, m_dialogSettings)
    , m_history(m_base, m_reader, clock)
    , m_window(desktop)
{
    m_dialogSettings.testFolder = m_base;
    m_window.onCommand = [this](ui::Control& element) { RunLinkCommand(element); };
    m_window.onSelectTest = [this](int index) { SelectTest(index); };
}

Launcher::~Launcher() = default;

std::string Launcher::packageIdOf(std::string_view commandLine)
{
    std::string id = base::trimSpaces(commandLine);
    return id.empty() ? std::string(kDefaultPackageId) : id;
}

void Launcher::playSound(const char* file)
{
    const std::filesystem::path local = base::localPath(base::joinPath(m_base, file));
    m_desktop.platform().playLocalSound(local, base::systemText(local));
}

void Launcher::setBusy(bool busy)
{
    m_window.setMousePointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

void Launcher::start()
{
    playSound("start.wav");

    m_catalogue = LauncherCatalogue::read(m_base);
    m_history.removeStaleTemporaries();
    m_window.lstTestList.clear();
    (void)m_window.lstTestList.setText(" --- Select A Test --- ");
    for (const std::string& name : m_catalogue.testNames)
        (void)m_window.lstTestList.addItem(name);
    m_window.lblTitleShadow.setCaption(m_catalogue.packageTitle);
    m_window.lblCopyRight.setCaption(m_catalogue.noticeLine);

    m_selected = kNoSelection;
    m_window.setCaption(m_catalogue.packageTitle);

    for (ui::Image* icon : { &m_window.imgOptions, &m_window.imgCategories, &m_window.imgScores, &m_window.imgAbout })
        icon->setMousePointer(m_window.lblChooseCategories.mousePointer());

    loadBranding();
    m_window.lblAboutTestName.setCaption(m_window.caption());
    m_window.lblAboutNotice.setCaption(m_window.lblCopyRight.caption());
    applyPropertyFile();

    if (m_window.lstTestList.listCount() == 1) {
        m_window.lstTestList.setVisible(false);
        m_window.shpTestList.setVisible(false);
        m_window.lblPracticeTests.setCaption(m_catalogue.testNames.front());
        m_window.lblPracticeTests.setWidth(m_window.lblAdditionalTools.left() - m_window.lblPracticeTests.left() - 120);
        setBusy(true);
        m_window.chooseTestQuietly(0);
        SelectTest(0);
        setBusy(false);
    }
}

std::string Launcher::noPackageMessage() const
{
    // Short enough for the fixed message box.
    return "No test package is installed here.\r\n\r\n"
           "Build one with\r\n"
           "kvpack package catalogue.yaml FOLDER\r\n"
           "then: cd FOLDER && k7pl PACKAGE-ID\r\n"
           "(see authoring.md).";
}

int Launcher::run()
{
    // Without any package there is nothing to show but an empty window: say
    // how to make one instead, and leave no empty catalogue files behind.
    if (!LauncherCatalogue::packageExists(m_base)) {
        m_dialogs.ShowMessageBox(noPackageMessage(), 48, kNoPackageTitle);
        return 1;
    }
    start();
    if (!m_closed)
        m_window.showModal();
    return 0;
}

void Launcher::loadBranding()
{
    const std::pair<const char*, ui::Image*> rows[] = {
        { "_logo.jpg", &m_window.imgLogo },
        { "_hoverlogo.jpg", &m_window.imgHoverIcons },
        { "_icon1.ico", &m_window.imgLearningMode },
        { "_icon2.ico", &m_window.imgCertificationMode },
        { "_icon3.ico", &m_window.imgFlashCards },
        { "_icon4.ico", &m_window.imgScoreHistory },
        { "_icon5.ico", &m_window.imgOptions },
        { "_icon6.ico", &m_window.imgCategories },
        { "_icon7.ico", &m_window.imgScores },
        { "_icon8.ico", &m_window.imgAbout },
        { "_AboutLogo.jpg", &m_window.imgAboutLogo },
    };
    std::string dep = base::joinPath(m_base, "dep/");
    auto load = [&](ui::Image& image, const std::string& file) {
        std::string path = base::joinPath(dep, m_packageId + file);
        if (!base::fileExists(path))
            return;
        // An unreadable picture leaves the element as designed.
        (void)image.setProperty("Picture", base::systemText(base::localPath(path)));
    };
    for (const auto& [suffix, image] : rows)
        load(*image, suffix);
    for (int i = 0; i < 6; ++i)
        load(*m_window.imgLink[i], "_imgLink" + std::to_string(i + 1) + ".ico");
}

void Launcher::applyPropertyFile()
{
    std::string path = base::joinPath(m_base, "dep/" + m_packageId + "_cfg.txt");
    base::Result<std::string> text = base::readFile(path);
    if (text)
        PropertyFile::apply(m_window, *text);
}

std::string Launcher::testFolderPath(int index) const
{
    return base::joinPath(m_base, std::to_string(index + 1) + "/");
}

std::string Launcher::selectedTestName() const
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_catalogue.testNames.size()))
        return {};
    return m_catalogue.testNames[m_selected];
}

void Launcher::SelectTest(int index)
{
    playSound("click.wav");
    setBusy(true);
    base::Result<std::string> name = m_window.lstTestList.item(index);
    m_window.lblSelectedTest.setCaption(name ? *name : std::string());
    m_selected = index;

    std::string folder = testFolderPath(index);
    data::TestHeader header;
    if (base::Result<std::string> bytes = base::readFileRange(base::joinPath(folder, "test.dat"), 0, data::TestHeader::kSize))
        (void)header.setBytes(*bytes);
    m_window.lblSummary.setCaption(header.text(data::HeaderField::Description, m_reader));
    m_testFolder = folder;

    std::vector<std::string> categories;
    base::Result<std::vector<data::QuestionRecord>> questions = data::QuestionFile(base::joinPath(folder, "kvqd.dat")).readAll();
    if (questions) {
        for (const data::QuestionRecord& question : *questions) {
            std::string category = base::trimSpaces(question.text(data::QuestionField::Category, m_reader));
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(std::move(category));
        }
    }
    m_window.setCategories(categories);
    setBusy(false);
    (void)m_window.cmdFocus.setFocus();
}

void Launcher::RunLinkCommand(ui::Control& element)
{
    std::string command = base::trimSpaces(element.tag());
    if (command.empty()) {
        base::Result<std::string> caption = element.getProperty("Caption");
        if (caption)
            command = base::trimSpaces(*caption);
    }
    runCommand(command);
}

void Launcher::runCommand(std::string_view command)
{
    playSound("click.wav");
    std::string dep = base::joinPath(m_base, "dep/");
    for (const LinkPiece& piece : LinkCommand::parse(command, dep)) {
        if (m_closed)
            return;
        setBusy(true);
        switch (piece.action) {
        case LinkAction::Open:
            (void)m_desktop.platform().shellOpen(piece.text, shellFolder());
            break;
        case LinkAction::Close:
            m_closed = true;
            setBusy(false);
            m_window.unload();
            return;
        case LinkAction::Options:
            playSound("click.wav");
            m_window.showPanel(frm2::Panel::Options);
            break;
        case LinkAction::Categories:
            playSound("click.wav");
            m_window.showPanel(frm2::Panel::Categories);
            break;
        case LinkAction::About:
            playSound("click.wav");
            m_window.showPanel(frm2::Panel::About);
            break;
        case LinkAction::ViewScore: ViewScoreHistory(); break;
        case LinkAction::DeleteScore: DeleteScoreHistory(); break;
        case LinkAction::LaunchLearningMode: LaunchLearningMode(); break;
        case LinkAction::LaunchCertificationMode: LaunchCertificationMode(); break;
        case LinkAction::LaunchFlashcardMode: LaunchFlashcardMode(); break;
        case LinkAction::Nothing: break;
        }
        setBusy(false);
    }
}

// --- Launch modes -----------------------------------------------------------

bool Launcher::commonStart()
{
    if (m_selected != kNoSelection)
        return true;
    setBusy(false);
    m_dialogs.ShowMessageBox("Please select a test.", 64, "Alert");
    return false;
}

std::string Launcher::commandLineFor(std::string_view program, std::string_view separator, std::string_view folder,
                                     std::string_view sourceFolder) const
{
    std::string line = ui::quoteArgument(m_programs.locate(program));
    line += separator;
    line += ui::quoteArgument(localFolder(folder));
    if (!sourceFolder.empty())
        line += " /source " + ui::quoteArgument(localFolder(sourceFolder));
    return line;
}

void Launcher::runAndWait(const std::string& commandLine, const std::string& workingFolder)
{
    // The program runs in the test's folder: a folder gone from the package
    // is named, rather than reported as a program that was not found.
    if (!base::folderExists(workingFolder)) {
        setBusy(false);
        m_dialogs.ShowMessageBox("Error starting program \r\nThe test folder " + localFolder(workingFolder)
                                     + " does not exist.",
                                 16, m_window.caption());
        return;
    }
    base::Result<int> status = m_desktop.platform().runAndWait(commandLine, base::systemText(base::localPath(workingFolder)));
    if (!status) {
        setBusy(false);
        m_dialogs.ShowMessageBox("Error starting program \r\n" + status.message(), 16, m_window.caption());
    }
}

bool Launcher::learningModeRun(std::string& details)
{
    std::string play = base::joinPath(m_base, std::string(kPlayFolderName) + "/");
    if (!PlayFolder::copyTestFiles(m_testFolder, play, sessionFiles()))
        return false;
    StudentOptions options = m_window.studentOptions();
    if (!writeGenerationRules(play, learningRulesText(options), true, m_writer))
        return false;
    base::Result<std::string> settings = doApplyStudentConfig(play, options, m_writer);
    if (!settings)
        return false;
    details = learningDetails(options);
    std::string source = options.missedOnly ? m_testFolder : std::string();
    runAndWait(commandLineFor(kClientProgram, "  ", play, source), play);
    return true;
}

void Launcher::LaunchLearningMode()
{
    if (!commonStart())
        return;
    std::string play = base::joinPath(m_base, std::string(kPlayFolderName) + "/");
    (void)PlayFolder::prepare(play);
    std::string details;
    if (!learningModeRun(details)) {
        setBusy(false);
        m_dialogs.ShowMessageBox(kInitializationError, 16, "Initialization Error");
        return;
    }
    addToScoreHistory("\\play\\", details);
}

void Launcher::LaunchCertificationMode()
{
    if (!commonStart())
        return;
    for (const std::string& name : sessionFiles()) {
        std::string path = base::joinPath(m_testFolder, name);
        if (base::fileExists(path))
            (void)base::removeFile(path);
    }
    std::string folder = testFolderPath(m_selected);
    runAndWait(commandLineFor(kClientProgram, "  ", folder), folder);
    addToScoreHistory("\\" + std::to_string(m_selected + 1) + "\\", kCertificationDetails);
}

// A run whose entry cannot be added (another launcher keeps the history
// busy, a full disk) is told, and the user may try again until it is in.
void Launcher::addToScoreHistory(std::string_view folder, std::string_view details)
{
    while (true) {
        base::Status added = m_history.AppendScoreHistory(folder, details, selectedTestName());
        if (added)
            return;
        setBusy(false);
        std::string text = "This run's score could not be added to the score history.\r\n\r\n" + added.message()
            + "\r\n\r\nTry again?";
        if (m_dialogs.AskYesNo(text, 52, kScoreHistoryErrorTitle) != "YES")
            return;
        setBusy(true);
    }
}

void Launcher::LaunchFlashcardMode()
{
    if (!commonStart())
        return;
    std::string scriptPath = base::joinPath(m_testFolder, data::kScriptFileName);
    base::Result<std::string> script = base::readFile(scriptPath);
    std::string joined = script ? base::replaceAll(base::replaceAll(*script, "\r", ""), "\n", "") : std::string();

    if (joined.find(data::ScriptFile::encode(kFlashcardsUnavailableMarker)) != std::string::npos) {
        setBusy(false);
        m_dialogs.ShowMessageBox("Flash Cards are unavailable for the selected test.", 64, "Flash Cards Unavailable");
        return;
    }
    std::string folder = testFolderPath(m_selected);
    if (joined.find(data::ScriptFile::encode(kFlashcardsRestrictedMarker)) == std::string::npos) {
        runAndWait(commandLineFor(kFlashcardProgram, " ", folder), folder);
        return;
    }
    std::string play = base::joinPath(m_base, std::string(kPlayFolderName) + "/");
    (void)PlayFolder::prepare(play);
    (void)PlayFolder::copyTestFiles(m_testFolder, play, {});
    (void)writeGenerationRules(play, flashcardRulesText(), false, m_writer);
    runAndWait(commandLineFor(kFlashcardProgram, " ", play), play);
}

// --- Score history ----------------------------------------------------------

void Launcher::ViewScoreHistory()
{
    std::string path = m_history.path();
    if (base::fileExists(path)) {
        if (m_desktop.platform().shellOpen(base::systemText(base::localPath(path)), shellFolder()))
            return;
        // The desktop has no program for HTML: the launcher's own browser window shows it.
        setBusy(false);
        dialogs::frmBrowser window(m_desktop, m_dialogSettings, {});
        // Its title bar says what it shows (the page's own title), not nothing.
        window.setCaption(kScoreHistoryTitle);
        window.lblTitle.setCaption(kScoreHistoryTitle);
        window.showPage(path);
        return;
    }
    setBusy(false);
    m_dialogs.ShowMessageBox("The Score History was not found.\r\n\r\nThis means that you have not yet taken any tests,\r\n"
                             "or, you have recently deleted the score history file.          \r\n\r\n",
                             64, "No Score History Available");
}

void Launcher::DeleteScoreHistory()
{
    setBusy(false);
    if (m_dialogs.AskYesNo("Are you sure you want to delete your score history?", 36, "Delete Score History?") == "YES")
        m_history.remove();
}

}
