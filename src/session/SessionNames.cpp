#include "session/SessionNames.h"

#include "base/Vb.h"
#include "script/DateParts.h"
#include "session/ScoreKeeper.h"
#include "session/Session.h"
#include "session/frmMain.h"
#include "ui/Desktop.h"
#include "ui/OptionButton.h"
#include "ui/Platform.h"

#include <cmath>

namespace kv::session {

namespace {

using script::DatePart;
using script::NameKey;

std::optional<DatePart> datePartOf(NameKey key)
{
    switch (key) {
    case NameKey::UtilYear: return DatePart::Year;
    case NameKey::UtilMonth: return DatePart::Month;
    case NameKey::UtilDay: return DatePart::Day;
    case NameKey::UtilHour: return DatePart::Hour;
    case NameKey::UtilMinute: return DatePart::Minute;
    case NameKey::UtilSecond: return DatePart::Second;
    default: return std::nullopt;
    }
}

frmMain* mainWindow(Session& s)
{
    return dynamic_cast<frmMain*>(s.desktop().findForm("test"));
}

}

std::string SessionNames::questionId(std::string_view storedId)
{
    return data::questionNumberOf(base::trimSpaces(storedId));
}

std::optional<std::string> SessionNames::value(Session& s, NameKey key, std::string_view argument, const Expand& expand)
{
    if (const std::optional<DatePart> part = datePartOf(key)) {
        const std::optional<int> number = script::DateParts::read(argument, *part);
        return number ? std::to_string(*number) : std::string();
    }
    switch (key) {
    case NameKey::OptionSelected: {
        if (frmMain* main = mainWindow(s))
            for (ui::OptionButton* option : main->opt)
                if (option && option->value())
                    return option->caption();
        return std::string();
    }
    case NameKey::TimeElapsed: {
        if (frmMain* main = mainWindow(s))
            return main->lblElapsedData.caption();
        return s.elapsed.text();
    }
    case NameKey::LastQuestionNumber: return std::to_string(s.scoring.lastRecorded());
    case NameKey::LastQuestionId: {
        const int n = s.scoring.lastRecorded();
        if (n == s.questionNumber && n > 0)
            return questionId(s.question.text(data::QuestionField::QuestionId, s.scrambler()));
        if (n < 1 || !s.hasFolder())
            return std::string();
        auto record = s.folder().readQuestion(n);
        return record ? questionId(record.value().text(data::QuestionField::QuestionId, s.scrambler())) : std::string();
    }
    case NameKey::ScoreByCategory: return std::to_string(categoryScore(s, argument));
    case NameKey::StudentPassword: return s.studentPassword;
    case NameKey::HardwareId: {
        auto serial = s.platform().volumeSerialNumber(s.testFolderPath());
        return hardwareId(expand(argument), serial ? serial.value() : 0);
    }
    default: return std::nullopt;
    }
}

long long SessionNames::categoryScore(Session& s, std::string_view category)
{
    if (!s.hasFolder())
        return 0;
    double sum = 0;
    const int count = std::min(s.questionTotal, s.scoring.questionCount());
    for (int n = 1; n <= count; ++n) {
        // The folder's reads retry (with the synchronisation message) until the file is back.
        auto record = s.folder().readQuestion(n);
        if (!record || record.value().text(data::QuestionField::Category, s.scrambler()) != category)
            continue;
        const data::AnswerState& state = s.scoring.state(n);
        if (state.result == data::AnswerResult::Correct)
            sum += state.pointValue;
        else if (state.result == data::AnswerResult::Partial)
            sum += state.pointValue * ScoreKeeper::partialCreditShare(state.creditLevel);
    }
    return static_cast<long long>(std::floor(sum));
}

std::string SessionNames::hardwareId(std::string_view text, std::int32_t volumeSerial)
{
    long long sum = 0;
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    std::string id;
    for (char c : std::to_string(volumeSerial))
        id += std::to_string(sum + static_cast<unsigned char>(c));
    return id;
}

}
