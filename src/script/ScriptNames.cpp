#include "script/ScriptNames.h"

#include <array>

namespace kv::script {

namespace {

using A = NameArgument;
using K = NameKey;

constexpr std::array kQuestionNames {
    NameRow { "$Q.NUMBER", K::QuestionNumber },
    NameRow { "$Q.SCOREWEIGHT", K::QuestionWeight },
    NameRow { "$Q.TEXT", K::QuestionText },
    NameRow { "$Q.CHOICE.A", K::QuestionChoiceA },
    NameRow { "$Q.CHOICE.B", K::QuestionChoiceB },
    NameRow { "$Q.CHOICE.C", K::QuestionChoiceC },
    NameRow { "$Q.CHOICE.D", K::QuestionChoiceD },
    NameRow { "$Q.CHOICE.E", K::QuestionChoiceE },
    NameRow { "$Q.CHOICE.F", K::QuestionChoiceF },
    NameRow { "$Q.CHOICE.G", K::QuestionChoiceG },
    NameRow { "$Q.CHOICE.H", K::QuestionChoiceH },
    NameRow { "$Q.EXPLANATION", K::QuestionExplanation },
    NameRow { "$Q.CORRECTANSWER", K::QuestionCorrectAnswer },
    NameRow { "$Q.CATEGORY", K::QuestionCategory },
    NameRow { "$Q.ID", K::QuestionId },
    NameRow { "$Q.ANSWERSTATUS", K::QuestionAnswerStatus },
    NameRow { "$Q.STUDENTANSWER", K::QuestionStudentAnswer },
    NameRow { "$Q.VIEWS", K::QuestionViews },
    NameRow { "$Q.POINTVALUE", K::QuestionPointValue },
    NameRow { "$Q.LAST.NUMBER", K::LastQuestionNumber },
    NameRow { "$Q.LAST.QID", K::LastQuestionId },
    NameRow { "$Q.MISSED.XML", K::MissedXml },
    NameRow { "$Q.MISSED", K::Missed },
    NameRow { "$Q.CATSCORE.FLAT", K::CategoryScoresFlat },
    NameRow { "$Q.CATSCORE.COLUMN", K::CategoryScoresColumn },
    NameRow { "$Q.CATSCORE.XML", K::CategoryScoresXml },
    NameRow { "$Q.ALL.XML", K::AllQuestionsXml },
    NameRow { "$Q.ALL", K::AllQuestions },
    NameRow { "$Q.GETINDEX", K::QuestionIndex },
    NameRow { "$q.completelist.htmltable", K::CompleteListHtml },
    NameRow { "$q.incorrectlist.htmltable", K::IncorrectListHtml },
};

constexpr std::array kStoreNames {
    NameRow { "$_var(", K::StoreAccessor, A::Expanded },
    NameRow { "$_var.getvalue(", K::StoreAccessor, A::Expanded },
    NameRow { "$_var.match(", K::StoreAccessor, A::Expanded },
    NameRow { "$_var.getdatasource", K::StoreAccessor },
    NameRow { "$_var.getrecordnumber", K::StoreAccessor },
    NameRow { "$_var.getrecordcount(", K::StoreAccessor, A::Expanded },
    NameRow { "$_session(", K::StoreAccessor, A::Expanded },
    NameRow { "$_session.isset(", K::StoreAccessor, A::Expanded },
    NameRow { "$_session.serialize", K::StoreAccessor },
    NameRow { "$_session.getcount", K::StoreAccessor },
    NameRow { "$_session.getvarname(", K::StoreAccessor, A::Expanded },
    NameRow { "$_session.getvalue(", K::StoreAccessor, A::Expanded },
    NameRow { "$_form(", K::StoreAccessor, A::Expanded },
    NameRow { "$_form.getvalue(", K::StoreAccessor, A::Expanded },
    NameRow { "$_form.isset(", K::StoreAccessor, A::Expanded },
    NameRow { "$_form.serialize", K::StoreAccessor },
    NameRow { "$_form.getcount", K::StoreAccessor },
    NameRow { "$_form.getvarname(", K::StoreAccessor, A::Expanded },
    NameRow { "$_util.getmonth(", K::UtilMonth, A::Expanded },
    NameRow { "$_util.getday(", K::UtilDay, A::Expanded },
    NameRow { "$_util.getyear(", K::UtilYear, A::Expanded },
    NameRow { "$_util.gethour(", K::UtilHour, A::Expanded },
    NameRow { "$_util.getminute(", K::UtilMinute, A::Expanded },
    NameRow { "$_util.getsecond(", K::UtilSecond, A::Expanded },
    NameRow { "$_util.gethardwareid(", K::HardwareId, A::Expanded },
};

constexpr std::array kScoreNames {
    NameRow { "$score.decimal", K::ScoreDecimal },
    NameRow { "$score.round.zero", K::ScoreRoundZero },
    NameRow { "$score.round.one", K::ScoreRoundOne },
    NameRow { "$score.round.two", K::ScoreRoundTwo },
    NameRow { "$score.percent.progressive", K::ScorePercentProgressive },
    NameRow { "$score.percent", K::ScorePercent },
    NameRow { "$score.required", K::ScoreRequired },
    NameRow { "$score.system", K::ScoreSystem },
    NameRow { "$score.category.standard.htmltable", K::CategoryScoreTableHtml },
    NameRow { "$score.category.standard.text", K::CategoryScoreText },
    NameRow { "$score.getbycategory(", K::ScoreByCategory, A::AsWritten },
};

constexpr std::array kDollarNames {
    NameRow { "$SCOREREPORT.SUMMARY.TEXT", K::SummaryText },
    NameRow { "$QID", K::CurrentQid },
    NameRow { "$SCORE", K::Score },
    NameRow { "$TOTALQ", K::TotalQuestions },
    NameRow { "$STUDENT", K::Student },
    NameRow { "$TEST.NAME", K::TestName },
    NameRow { "$DATE", K::Date },
    NameRow { "$LIST.TEXT", K::ListText },
    NameRow { "$OPTION.SELECTED", K::OptionSelected },
    NameRow { "$PASSINGSCORE", K::PassingScore },
    NameRow { "$TIME.ELAPSED", K::TimeElapsed },
    NameRow { "$TIME", K::Time },
    NameRow { "$SCREEN.WIDTH", K::ScreenWidth },
    NameRow { "$SCREEN.HEIGHT", K::ScreenHeight },
    NameRow { "$EXPLANATION.TEXT", K::ExplanationText },
    NameRow { "$INCORRECT.TEXT", K::IncorrectText },
    NameRow { "$CORRECT.TEXT", K::CorrectText },
    NameRow { "$MSGBOX.TEXT", K::MessageBoxText },
    NameRow { "$BROWSER.HTMLSOURCE", K::BrowserSource },
    NameRow { "$INSTRUCTIONS.TEXT", K::InstructionsText },
};

constexpr std::array kOtherNames {
    NameRow { "email.getsmtp", K::EmailSmtp },
    NameRow { "email.getmailto", K::EmailMailTo },
    NameRow { "email.getmailfrom", K::EmailMailFrom },
    NameRow { "session.studentpassword", K::StudentPassword },
    NameRow { "session.studentname", K::Student },
    NameRow { "SESSION.SCOREBYCATEGORY(", K::ScoreByCategory, A::AsWritten },
    NameRow { "SESSION.SCOREREQUIRED", K::PassingScore },
    NameRow { "SESSION.SCORE", K::Score },
    NameRow { "SESSION.QUESTIONCOUNT", K::TotalQuestions },
    NameRow { "SESSION.TESTNAME", K::TestName },
    NameRow { "SESSION.DATE", K::Date },
    NameRow { "SESSION.TIMESTAMP", K::Time },
    NameRow { "SESSION.TIMEELAPSED", K::TimeElapsed },
    NameRow { "SESSION.TESTPATH", K::TestPath },
    NameRow { "SESSION.GETCOMPILETYPE", K::CompileType },
    NameRow { "RANDOM(", K::Random, A::Expanded },
    NameRow { "GETPROPERTY(", K::GetProperty, A::Expanded },
    NameRow { "Error 448", K::ErrorText, A::None, true },
    NameRow { "[BR]", K::LineBreak },
    NameRow { "[TAB]", K::Tab },
    NameRow { "[SPC]", K::Space },
};

}

std::span<const NameRow> questionNames() { return kQuestionNames; }
std::span<const NameRow> storeNames() { return kStoreNames; }
std::span<const NameRow> scoreNames() { return kScoreNames; }
std::span<const NameRow> dollarNames() { return kDollarNames; }
std::span<const NameRow> otherNames() { return kOtherNames; }

std::string missingValue(NameKey key)
{
    switch (key) {
    case NameKey::QuestionViews:
    case NameKey::QuestionPointValue:
        return "-1";
    default:
        return {};
    }
}

std::string_view inputKindName(InputKind kind)
{
    switch (kind) {
    case InputKind::String: return "String";
    case InputKind::Doc: return "Doc";
    case InputKind::Integer: return "Integer";
    case InputKind::List: return "List";
    case InputKind::Order: return "Order";
    case InputKind::HotSpot: return "HotSpot";
    case InputKind::DragAndDrop: return "DragAndDrop";
    }
    return "String";
}

}
