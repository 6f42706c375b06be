#include "launcher/StudentOptions.h"

#include "base/File.h"
#include "base/HtmlEscape.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/TestHeader.h"

#include <functional>

namespace kv::launcher {

using data::HeaderField;

namespace {

constexpr const char* kCrLf = "\r\n";

std::string ruleBlock(std::string_view match, std::string_view use)
{
    std::string block = "Rule";
    block += kCrLf;
    block += match;
    block += kCrLf;
    block += "Use ";
    block += use;
    block += kCrLf;
    block += kCrLf;
    return block;
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

const char* flag(bool on) { return on ? "1" : "0"; }

// Record 1 of the folder's "test.dat", changed by `edit`, written back whole.
base::Status editHeader(std::string_view folder, const std::function<base::Status(data::TestHeader&)>& edit)
{
    std::string path = base::joinPath(folder, "test.dat");
    base::Result<std::string> bytes = base::readFile(path);
    if (!bytes)
        return bytes.status();
    if (bytes->size() < data::TestHeader::kSize)
        return base::Status::failure("The test header of " + path + " is incomplete.");
    data::TestHeader header;
    if (base::Status set = header.setBytes(std::string_view(*bytes).substr(0, data::TestHeader::kSize)); !set)
        return set;
    if (base::Status edited = edit(header); !edited)
        return edited;
    std::string out = header.bytes();
    out += std::string_view(*bytes).substr(data::TestHeader::kSize);
    return base::writeFileAtomic(path, out);
}

}

std::string learningRulesText(const StudentOptions& options)
{
    std::string count = base::trimSpaces(options.questionCount);
    if (options.missedOnly)
        return ruleBlock("Match ScriptTag " + inQuotes("<MISSED ONLY>"), count);
    std::string rules;
    for (const std::string& category : options.categories)
        rules += ruleBlock("Match Category " + inQuotes(category), count);
    return rules;
}

std::string flashcardRulesText()
{
    return std::string("Rule") + kCrLf + "Match ScriptTag " + inQuotes("<FLASHCARD COMPATIBLE>") + kCrLf + "use all" + kCrLf;
}

std::string categorySummary(const StudentOptions& options)
{
    if (options.missedOnly)
        return "- (Missed Questions) ";
    std::string summary;
    for (const std::string& category : options.categories)
        summary += "-" + category + " ";
    return summary;
}

std::string settingsSummary(const StudentOptions& options)
{
    std::string summary;
    if (options.cheat)
        summary += "-Show Answers On ";
    if (options.enableBack)
        summary += "-Back Button On ";
    if (options.showScore)
        summary += "-Cumulative Scoring On ";
    if (options.shuffle)
        summary += "-Question Shuffling On ";
    return summary;
}

std::string learningDetails(const StudentOptions& options)
{
    return "Used these categories: " + base::htmlEscape(categorySummary(options)) + "<br>" + "Used these settings: "
        + settingsSummary(options);
}

std::string wholeRulesWithin(std::string_view rules, std::size_t limit)
{
    if (rules.size() <= limit)
        return std::string(rules);
    // A rule ends with its empty line: the last "\r\n\r\n" that fits.
    std::size_t end = rules.rfind("\r\n\r\n", limit >= 4 ? limit - 4 : 0);
    if (end == std::string_view::npos || end + 4 > limit)
        return {};
    return std::string(rules.substr(0, end + 4));
}

base::Status writeGenerationRules(std::string_view folder, std::string_view rules, bool untimed,
                                  const data::Scrambler& writer)
{
    return editHeader(folder, [&](data::TestHeader& header) -> base::Status {
        // What a field keeps of a plain text: its width less the scrambling's three characters.
        std::size_t room = data::TestHeader::field(HeaderField::GenerationRules).width - 3;
        if (base::Status s = header.setText(HeaderField::UseRules, "1", writer); !s)
            return s;
        if (base::Status s = header.setText(HeaderField::GenerationRules, wholeRulesWithin(rules, room), writer); !s)
            return s;
        if (untimed)
            return header.setText(HeaderField::TimeLimit, "0", writer);
        return {};
    });
}

base::Result<std::string> doApplyStudentConfig(std::string_view folder, const StudentOptions& options,
                                               const data::Scrambler& writer)
{
    bool correct = options.answers == AnswerDisplay::Always;
    bool incorrect = options.answers != AnswerDisplay::Never;
    const std::pair<HeaderField, bool> fields[] = {
        { HeaderField::ShuffleQuestions, options.shuffle },
        { HeaderField::AllowBack, options.enableBack },
        { HeaderField::AllowMarking, options.enableBack },
        { HeaderField::AllowShowAnswers, options.cheat },
        { HeaderField::ShowScore, options.showScore },
        { HeaderField::FeedbackCorrect, correct },
        { HeaderField::PictureCorrect, correct },
        { HeaderField::FeedbackIncorrect, incorrect },
        { HeaderField::PictureIncorrect, incorrect },
    };
    base::Status written = editHeader(folder, [&](data::TestHeader& header) -> base::Status {
        for (const auto& [field, on] : fields)
            if (base::Status s = header.setText(field, flag(on), writer); !s)
                return s;
        return {};
    });
    if (!written)
        return written.error();
    return settingsSummary(options);
}

}
