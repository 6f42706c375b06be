#pragma once

// The vocabulary of names that text expansion replaces by values. The
// tables themselves (text -> key, in the order they are tried) live in
// ScriptNames.cpp; the values come from the script host.

#include <span>
#include <string>
#include <string_view>

namespace kv::script {

enum class NameKey {
    // The addressed question ("$Q."): current, or the one at the question index.
    QuestionNumber, QuestionWeight, QuestionText,
    QuestionChoiceA, QuestionChoiceB, QuestionChoiceC, QuestionChoiceD,
    QuestionChoiceE, QuestionChoiceF, QuestionChoiceG, QuestionChoiceH,
    QuestionExplanation, QuestionCorrectAnswer, QuestionCategory, QuestionId,
    QuestionAnswerStatus, QuestionStudentAnswer, QuestionViews, QuestionPointValue,
    LastQuestionNumber, LastQuestionId,
    // Reports of the report builders.
    MissedXml, Missed, CategoryScoresFlat, CategoryScoresColumn, CategoryScoresXml,
    AllQuestionsXml, AllQuestions, CompleteListHtml, IncorrectListHtml,
    CategoryScoreTableHtml, CategoryScoreText,
    QuestionIndex,
    // Score ("$score.").
    ScoreDecimal, ScoreRoundZero, ScoreRoundOne, ScoreRoundTwo, ScorePercentProgressive,
    ScorePercent, ScoreRequired, ScoreSystem, ScoreByCategory,
    // Stores and utilities (with an argument).
    StoreAccessor, UtilMonth, UtilDay, UtilYear, UtilHour, UtilMinute, UtilSecond, HardwareId,
    // Session values.
    SummaryText, CurrentQid, Score, TotalQuestions, Student, TestName, Date, ListText,
    OptionSelected, PassingScore, TimeElapsed, Time, ScreenWidth, ScreenHeight,
    ExplanationText, IncorrectText, CorrectText, MessageBoxText, BrowserSource, InstructionsText,
    EmailSmtp, EmailMailTo, EmailMailFrom, StudentPassword, TestPath, CompileType,
    Random, GetProperty, ErrorText, LineBreak, Tab, Space,
};

// How a name takes its argument.
enum class NameArgument {
    None,
    Expanded,    // up to the first ")" after the name, expanded before use
    AsWritten,   // up to the first ")" after the name, not expanded
};

struct NameRow {
    std::string_view name;
    NameKey key;
    NameArgument argument { NameArgument::None };
    bool matchCase { false };
};

// The families, each in the order its names are tried.
std::span<const NameRow> questionNames();  // at "$Q."
std::span<const NameRow> storeNames();     // "$_var", "$_session", "$_form", "$_util"
std::span<const NameRow> scoreNames();     // at "$score."
std::span<const NameRow> dollarNames();    // other "$" names
std::span<const NameRow> otherNames();     // at a position that holds neither "$" nor "%"

// The value of a name whose provider is not there (a report not built, a
// store not kept): "-1" for the unreadable counters, empty otherwise.
std::string missingValue(NameKey key);

// The kinds of input that the prompt names ask for.
enum class InputKind { String, Doc, Integer, List, Order, HotSpot, DragAndDrop };
std::string_view inputKindName(InputKind kind);  // "String", "Doc", ...

}
