#include "session/InterfaceStyler.h"

#include "base/Vb.h"
#include "script/InterfaceProperties.h"
#include "script/ScriptInterpreter.h"
#include "session/Session.h"
#include "session/frmBackground.h"
#include "session/frmMain.h"
#include "ui/Control.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kv::session {

namespace {

using script::CommonKey;
using script::InterfaceKey;
using script::InterfaceProperties;
using script::InterfaceValue;
using script::ValueForm;

struct Part {
    std::string_view name;
    int index { -1 };
};
using Parts = std::vector<Part>;

enum class CaptionTarget {
    TitleLabel,     // the window's title label
    DialogTitle,    // the default title of the message, question and input dialogs
    FeedbackTitle,  // the correct-answer or incorrect-answer title
};

// What "body" and "title" mean in one window.
struct WindowProfile {
    std::string_view internalName;
    std::string_view prefix;
    Parts face;        // body font face
    Parts size;        // body text size
    Parts colour;      // body text colour
    Parts outline;     // take the body text colour as their border colour
    Parts fill;        // take the body text colour as their background
    Parts back;        // body background
    Part title { "lblTitle" };
    Part titleBar { "lblTitleBar" };
    bool windowFont { false };    // face and size also set the window's own font
    bool ownBodyKeys { true };    // false: only the "app" font keys reach the body
    CaptionTarget caption { CaptionTarget::TitleLabel };
};

const std::vector<WindowProfile>& profiles()
{
    const Part kTitle { "lblTitle" };
    const Part kTitleBar { "lblTitleBar" };
    const Parts message { { "lblMessage" } };
    const Parts messageBack { { "lblMessage" }, { "lblBG" } };
    const Parts texts { { "Text1", 0 }, { "Text1", 1 } };
    const auto dialog = [&](std::string_view name) {
        return WindowProfile { name, "msgbox", message, message, message, {}, {}, messageBack, kTitle, kTitleBar, false, true,
                               CaptionTarget::DialogTitle };
    };
    const auto feedback = [&](std::string_view prefix) {
        Parts colour = texts;
        colour.push_back({ "Label2" });
        Parts back = texts;
        back.push_back({ "lblBG" });
        back.push_back({ "Picture1" });
        return WindowProfile { "frmTestMessage", prefix, texts, texts, colour, { { "ScoreBarBack" } },
                               { { "ScoreBarData" } }, back, kTitle, kTitleBar, true, true, CaptionTarget::FeedbackTitle };
    };
    Parts textsAndBody = texts;
    textsAndBody.push_back({ "lblBG" });
    const Parts scoreFace { { "lblResults" }, { "lblGrade" }, { "lblInfo" },
                            { "lblSummary" }, { "lblPassingScore" }, { "lblMyScore" } };
    const Parts scoreSized { { "lblResults" }, { "lblGrade" }, { "lblInfo" }, { "lblSummary" } };
    const Parts selectq { { "Label3" }, { "lblMessage" }, { "Label5" } };
    const Parts reviewq { { "lblHeading" }, { "lblInstructions" } };

    static const std::vector<WindowProfile> table {
        { "frmNQuestions", "selectq", selectq, selectq, selectq, {}, {}, { { "lblBG" } } },
        { "frmMarkedQuestions", "reviewq", reviewq, reviewq, reviewq, {}, {}, { { "lblBG" } } },
        { "frmScore", "scorereport", scoreFace, scoreSized, scoreSized, {}, {}, { { "picResults" } } },
        dialog("frmaMsgBox"),
        dialog("frmQuestion"),
        dialog("frmInput"),
        dialog("frmInputList"),
        dialog("frmInputOrder"),
        { "frmInputDoc", "msgbox", { { "Text1" } }, { { "Text1" } }, {}, {}, {}, { { "lblBG" } }, kTitle, kTitleBar, false, true,
          CaptionTarget::DialogTitle },
        { "frmExplanation", "explanation", texts, texts, texts, {}, {}, textsAndBody, kTitle, kTitleBar, true },
        { "frmHelp", "instructions", texts, texts, texts, {}, {}, textsAndBody, kTitle, kTitleBar, true },
        feedback("correct"),
        feedback("incorrect"),
        { "frmBrowser", "browser", {}, {}, {}, {}, {}, { { "lblBG" } }, kTitle, kTitleBar, true, false },
    };
    return table;
}

const WindowProfile* profileOf(std::string_view internalName, std::string_view prefix)
{
    const WindowProfile* found = nullptr;
    for (const WindowProfile& profile : profiles()) {
        if (!base::equalsNoCase(profile.internalName, internalName))
            continue;
        if (profile.prefix == prefix)
            return &profile;
        if (!found)
            found = &profile;
    }
    return found;
}

// The window's own prefix among the keys it was handed ("correct." -> "correct").
std::string prefixOf(std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        std::string prefix = base::lowerCase(base::trimSpaces(key));
        while (!prefix.empty() && prefix.back() == '.')
            prefix.pop_back();
        if (!prefix.empty() && prefix != "app")
            return prefix;
    }
    return {};
}

ui::Color colourOf(const script::InterfaceColour& c)
{
    return ui::Color::rgb(c.red, c.green, c.blue);
}

template<typename Change>
void forEachPart(ui::Form& form, const Parts& parts, Change change)
{
    for (const Part& part : parts)
        if (ui::Control* control = form.find(part.name, part.index))
            change(*control);
}

void setFontName(ui::Control& control, const std::string& name)
{
    ui::Font font = control.font();
    font.name = name;
    control.setFont(font);
}

// A size of nothing or 0 is refused: the font keeps its size.
void setFontSize(ui::Control& control, int size)
{
    if (size < 1)
        return;
    ui::Font font = control.font();
    font.size = size;
    control.setFont(font);
}

// A label whose font a block changed grows downwards to show all its
// caption, wrapped at its width: a larger size never cuts a line off.
void fitLabelHeight(ui::Control& control)
{
    auto* label = dynamic_cast<ui::Label*>(&control);
    if (!label || label->autoSize() || label->caption().empty() || label->width() <= 0)
        return;
    const ui::TextMetrics& metrics = label->form().desktop().textMetrics();
    const int needed = metrics.wrappedHeight(label->font(), label->caption(), label->width());
    if (needed > label->height())
        label->setHeight(needed);
}

void setWindowFont(ui::Form& form, const std::string* name, int size)
{
    ui::Font font = form.font();
    if (name)
        font.name = *name;
    else if (size >= 1)
        font.size = size;
    else
        return;
    form.setFont(font);
}

// The score report's own keys beyond the common ones. Each family of single
// window keys numbers from its own hundred, font, size, text colour and
// background first, so the four act alike on the family's control.
enum class ScoreKey {
    SummaryFont = 100, SummarySize, SummaryColour, SummaryBack, SummaryCaption, ShowScoreOff, ShowPassingScoreOff,
    ShowPassFailOff, ShowBarGraphsOff, PrintReportOff, PrintResultsOff, SummaryOff,
};
// The review window's list keys.
enum class ReviewKey { ListFont = 200, ListSize, ListColour, ListBack };

std::vector<InterfaceKey> singleWindowKeys(std::string_view internalName)
{
    using F = ValueForm;
    const auto key = [](std::string_view text, F form, auto id) {
        return InterfaceKey { std::string(text), form, static_cast<int>(id) };
    };
    if (internalName == "frmScore") {
        return {
            key("scorereport.summary.font", F::Font, ScoreKey::SummaryFont),
            key("scorereport.summary.textsize", F::Size, ScoreKey::SummarySize),
            key("scorereport.summary.textcolor", F::Colour, ScoreKey::SummaryColour),
            key("scorereport.summary.backcolor", F::Colour, ScoreKey::SummaryBack),
            key("scorereport.summary.caption", F::Caption, ScoreKey::SummaryCaption),
            key("scorereport.showscore off", F::Switch, ScoreKey::ShowScoreOff),
            key("scorereport.showpassingscore off", F::Switch, ScoreKey::ShowPassingScoreOff),
            key("scorereport.showpassfail off", F::Switch, ScoreKey::ShowPassFailOff),
            key("scorereport.showbargraphs off", F::Switch, ScoreKey::ShowBarGraphsOff),
            key("scorereport.button.printreport off", F::Switch, ScoreKey::PrintReportOff),
            key("scorereport.button.printresults off", F::Switch, ScoreKey::PrintResultsOff),
            key("scorereport.summary off", F::Switch, ScoreKey::SummaryOff),
        };
    }
    if (internalName == "frmMarkedQuestions") {
        return {
            key("reviewq.list.font", F::Font, ReviewKey::ListFont),
            key("reviewq.list.textsize", F::Size, ReviewKey::ListSize),
            key("reviewq.list.textcolor", F::Colour, ReviewKey::ListColour),
            key("reviewq.list.backcolor", F::Colour, ReviewKey::ListBack),
        };
    }
    return {};
}

void applySingleWindowKey(ui::Form& form, const InterfaceValue& value, const std::string& caption)
{
    const Parts summary { { "txtReport" }, { "rtfReport" } };
    const Parts list { { "lstQuestions" } };
    const auto hide = [&](const Parts& parts) { forEachPart(form, parts, [](ui::Control& c) { c.setVisible(false); }); };
    const bool isSummary = value.id < static_cast<int>(ReviewKey::ListFont);
    const Parts& target = isSummary ? summary : list;
    switch (value.id % 100) {  // font, size, text colour, background of the family's control
    case 0: forEachPart(form, target, [&](ui::Control& c) { setFontName(c, value.text); }); return;
    case 1: forEachPart(form, target, [&](ui::Control& c) { setFontSize(c, value.size); }); return;
    case 2: forEachPart(form, target, [&](ui::Control& c) { c.setForeColor(colourOf(value.colour)); }); return;
    case 3: forEachPart(form, target, [&](ui::Control& c) { c.setBackColor(colourOf(value.colour)); }); return;
    default: break;
    }
    switch (static_cast<ScoreKey>(value.id)) {
    case ScoreKey::SummaryCaption:
        if (ui::Control* heading = form.find("lblSummary"))
            (void)heading->setProperty("Caption", caption);
        break;
    case ScoreKey::ShowScoreOff: hide({ { "lblMyScore" } }); break;
    case ScoreKey::ShowPassingScoreOff: hide({ { "lblPassingScore" } }); break;
    case ScoreKey::ShowPassFailOff: hide({ { "lblGrade" } }); break;
    case ScoreKey::ShowBarGraphsOff: hide({ { "barBackground" }, { "barMyScore" }, { "barPassingScore" } }); break;
    case ScoreKey::PrintReportOff: hide({ { "cmdPrintReport" } }); break;
    case ScoreKey::PrintResultsOff: hide({ { "cmdPrintScore" } }); break;
    case ScoreKey::SummaryOff: hide({ { "txtReport" }, { "rtfReport" }, { "lblSummary" }, { "Label3" } }); break;
    default: break;
    }
}

// --- The main window's keys ------------------------------------------------------

enum class MainKey {
    QuestionTextSize = 300, TextSizeButtonOff, PrintButtonOff, QuestionCounterOff, ReviewCaption, ShowAnswersCaption,
    ExplanationCaption, ShowObjectiveOn, ResizableOn, ConfirmExitOff, ThreeD, BorderColour, MergeTitleBar,
    MergeBackground,
};

std::vector<InterfaceKey> mainWindowKeys()
{
    using F = ValueForm;
    std::vector<InterfaceKey> keys;
    for (std::string_view prefix : { "app", "test" })
        for (InterfaceKey& key : InterfaceProperties::commonKeys(prefix))
            if (key.id >= static_cast<int>(CommonKey::TitleFont))
                keys.push_back(std::move(key));
    const auto key = [&](std::string_view text, F form, MainKey id) {
        keys.push_back({ std::string(text), form, static_cast<int>(id) });
    };
    key("test.questiontextsize", F::Size, MainKey::QuestionTextSize);
    key("test.textsizebutton off", F::Switch, MainKey::TextSizeButtonOff);
    key("test.printbutton off", F::Switch, MainKey::PrintButtonOff);
    key("test.questioncounter off", F::SwitchPrefix, MainKey::QuestionCounterOff);
    key("test.reviewbuttoncaption", F::Text, MainKey::ReviewCaption);
    key("test.showanswersbuttoncaption", F::Text, MainKey::ShowAnswersCaption);
    key("test.explanationbuttoncaption", F::Text, MainKey::ExplanationCaption);
    key("test.showobjective on", F::Switch, MainKey::ShowObjectiveOn);
    key("test.resizable on", F::Switch, MainKey::ResizableOn);
    key("app.confirmexit off", F::Switch, MainKey::ConfirmExitOff);
    key("test.interface 3d", F::Switch, MainKey::ThreeD);
    key("app.interface 3d", F::Switch, MainKey::ThreeD);
    key("test.bordercolor", F::Colour, MainKey::BorderColour);
    key("test.border mergetitlebar", F::Switch, MainKey::MergeTitleBar);
    key("test.border mergebackground", F::Switch, MainKey::MergeBackground);
    return keys;
}

}

InterfaceStyler::InterfaceStyler(Session& session)
    : m_session(session)
{
}

std::string InterfaceStyler::expand(std::string_view text) const
{
    return m_session.expandText(text);
}

void InterfaceStyler::apply(ui::Form& form, std::initializer_list<std::string_view> keys)
{
    if (auto* main = dynamic_cast<frmMain*>(&form)) {
        applyMainWindow(*main);
        return;
    }
    if (&form == m_session.background) {
        applyBackground();
        return;
    }
    applyWindow(form, prefixOf(keys));
}

void InterfaceStyler::applyWindow(ui::Form& form, std::string_view prefix)
{
    const WindowProfile* profile = profileOf(form.internalName(), prefix);
    if (!profile)
        return;
    std::vector<InterfaceKey> keys = InterfaceProperties::commonKeys("app");
    for (InterfaceKey& key : InterfaceProperties::commonKeys(profile->prefix)) {
        const auto id = static_cast<CommonKey>(key.id);
        const bool bodyText = id == CommonKey::Font || id == CommonKey::TextSize || id == CommonKey::TextColor;
        if (profile->ownBodyKeys || !bodyText)
            keys.push_back(std::move(key));
    }
    for (InterfaceKey& key : singleWindowKeys(profile->internalName))
        keys.push_back(std::move(key));

    bool textChanged = false;  // a font or size of the window's texts was set
    for (const InterfaceProperties::BlockLine& line : InterfaceProperties::blockLines(m_session.script)) {
        const std::optional<InterfaceValue> value = InterfaceProperties::match(*line.text, keys);
        if (!value)
            continue;
        textChanged = textChanged || value->form == ValueForm::Size || value->form == ValueForm::Font;
        const bool captionForm = value->form == ValueForm::Caption;
        const std::string caption = captionForm ? expand(value->text) : std::string();
        if (value->id >= 100) {
            applySingleWindowKey(form, *value, caption);
            continue;
        }
        const ui::Color colour = colourOf(value->colour);
        switch (static_cast<CommonKey>(value->id)) {
        case CommonKey::Font:
            forEachPart(form, profile->face, [&](ui::Control& c) { setFontName(c, value->text); });
            if (profile->windowFont)
                setWindowFont(form, &value->text, 0);
            break;
        case CommonKey::TextSize:
            forEachPart(form, profile->size, [&](ui::Control& c) { setFontSize(c, value->size); });
            if (profile->windowFont)
                setWindowFont(form, nullptr, value->size);
            break;
        case CommonKey::TextColor:
            forEachPart(form, profile->colour, [&](ui::Control& c) { c.setForeColor(colour); });
            forEachPart(form, profile->outline, [&](ui::Control& c) {
                (void)c.setProperty("BorderColor", std::to_string(colour.value()));
            });
            forEachPart(form, profile->fill, [&](ui::Control& c) { c.setBackColor(colour); });
            break;
        case CommonKey::BackColor: forEachPart(form, profile->back, [&](ui::Control& c) { c.setBackColor(colour); }); break;
        case CommonKey::TitleFont: forEachPart(form, { profile->title }, [&](ui::Control& c) { setFontName(c, value->text); }); break;
        case CommonKey::TitleTextSize: forEachPart(form, { profile->title }, [&](ui::Control& c) { setFontSize(c, value->size); }); break;
        case CommonKey::TitleTextColor: forEachPart(form, { profile->title }, [&](ui::Control& c) { c.setForeColor(colour); }); break;
        case CommonKey::TitleBackColor: forEachPart(form, { profile->titleBar }, [&](ui::Control& c) { c.setBackColor(colour); }); break;
        case CommonKey::Caption:
            switch (profile->caption) {
            case CaptionTarget::TitleLabel:
                forEachPart(form, { profile->title }, [&](ui::Control& c) { (void)c.setProperty("Caption", caption); });
                break;
            case CaptionTarget::DialogTitle: m_session.dialogSettings.dialogTitle = caption; break;
            case CaptionTarget::FeedbackTitle:
                (profile->prefix == "correct" ? m_session.scriptTexts.correctCaption
                                              : m_session.scriptTexts.incorrectCaption) = caption;
                forEachPart(form, { profile->title }, [&](ui::Control& c) { (void)c.setProperty("Caption", caption); });
                break;
            }
            break;
        }
    }
    if (textChanged) {
        forEachPart(form, profile->face, fitLabelHeight);
        forEachPart(form, profile->size, fitLabelHeight);
    }
}

void InterfaceStyler::applyMainWindow(frmMain& main)
{
    Session& s = m_session;
    script::ScriptInterpreter* engine = s.scriptEngine();
    const std::vector<InterfaceKey> keys = mainWindowKeys();
    const script::TestScriptTable& table = s.script;
    const int last = table.lineCount();
    for (int i = 1; i <= last; ++i) {
        if (!InterfaceProperties::opensBlock(table.line(i)))
            continue;
        for (++i; i <= last && !InterfaceProperties::closesBlock(table.line(i)); ++i) {
            // Each line runs as a statement first; an "if" takes its whole block.
            std::string line = base::trimSpaces(table.line(i));
            if (engine) {
                engine->ExecuteStatement(line);
                engine->RunIfBlock(line, i);
                if (s.ending())
                    return;
            }
            const std::optional<InterfaceValue> value = InterfaceProperties::match(line, keys);
            if (!value)
                continue;
            const ui::Color colour = colourOf(value->colour);
            if (value->id < static_cast<int>(MainKey::QuestionTextSize)) {
                switch (static_cast<CommonKey>(value->id)) {
                case CommonKey::TitleFont: setFontName(main.lblTestName, value->text); break;
                case CommonKey::TitleTextSize: setFontSize(main.lblTestName, value->size); break;
                case CommonKey::TitleTextColor:
                    for (ui::Label* label : { &main.lblTestName, &main.lblElapsed, &main.lblElapsedData, &main.lblScore })
                        label->setForeColor(colour);
                    (void)main.ScoreBar.setProperty("BorderColor", std::to_string(colour.value()));
                    main.ScoreBarData.setBackColor(colour);
                    break;
                case CommonKey::TitleBackColor:
                    for (ui::Control* c : std::initializer_list<ui::Control*> { &main.lblTitleBar, &main.lblTestName,
                                                                                &main.picTimeBack, &main.lblElapsed,
                                                                                &main.lblElapsedData, &main.picScoreBack })
                        c->setBackColor(colour);
                    break;
                case CommonKey::Caption: main.lblTestName.setCaption(expand(value->text)); break;
                default: break;
                }
                continue;
            }
            switch (static_cast<MainKey>(value->id)) {
            case MainKey::QuestionTextSize: main.setQuestionTextSize(value->size); break;
            case MainKey::TextSizeButtonOff:
                main.scrTextSize.setVisible(false);
                main.lblTextSize.setVisible(false);
                break;
            case MainKey::PrintButtonOff: main.cmdPrint.setVisible(false); break;
            case MainKey::QuestionCounterOff: main.lblQCounter.setVisible(false); break;
            case MainKey::ReviewCaption: main.cmdReview.setCaption(value->text); break;
            case MainKey::ShowAnswersCaption: main.cmdShowAnswers.setCaption(value->text); break;
            case MainKey::ExplanationCaption: main.cmdExplanation.setCaption(value->text); break;
            case MainKey::ShowObjectiveOn: main.lblObjective.setVisible(true); break;
            case MainKey::ResizableOn: main.lblSizeHandle.setVisible(true); break;
            case MainKey::ConfirmExitOff: s.gConfirmExit = true; break;
            case MainKey::ThreeD:
                main.setBackColor(ui::colors::ButtonFace);
                main.showEdgeStrips();
                break;
            case MainKey::BorderColour: main.setBackColor(colour); break;
            case MainKey::MergeTitleBar: main.setBackColor(main.lblTitleBar.backColor()); break;
            case MainKey::MergeBackground:
                if (s.background)
                    main.setBackColor(s.background->picBackground.backColor());
                break;
            }
        }
    }
}

void InterfaceStyler::applyBackground()
{
    // The background window's keys count anywhere in the script, in a block or not.
    enum class Key { ThreeD, BorderColour };
    const std::vector<InterfaceKey> keys {
        { "test.interface 3d", ValueForm::Switch, static_cast<int>(Key::ThreeD) },
        { "app.interface 3d", ValueForm::Switch, static_cast<int>(Key::ThreeD) },
        { "test.bordercolor", ValueForm::Colour, static_cast<int>(Key::BorderColour) },
    };
    dialogs::DialogSettings& settings = m_session.dialogSettings;
    for (const std::string& line : m_session.script.lines()) {
        const std::optional<InterfaceValue> value = InterfaceProperties::match(line, keys);
        if (!value)
            continue;
        if (static_cast<Key>(value->id) == Key::ThreeD) {
            settings.threeD = true;
            settings.borderColor = ui::colors::ButtonFace;
        } else {
            settings.borderColor = colourOf(value->colour);
        }
    }
}

}
