#include "data/TestHeader.h"

#include "base/Clock.h"
#include "base/Vb.h"

namespace kv::data {

namespace {

using K = FieldKind;
using F = HeaderField;

struct HeaderRow {
    RecordField field;
    const char* defaultValue;  // nullptr: none
};

constexpr std::array<HeaderRow, kHeaderFieldCount> kRows { {
    { { int(F::StampTime), "StampTime", 0, 20, 1, K::Scrambled }, nullptr },
    { { int(F::Description), "Description", 20, 2000, 1, K::Scrambled }, "" },
    { { int(F::OwnerName), "OwnerName", 2020, 40, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved2), "HeaderReserved2", 2060, 60, 1, K::Scrambled }, nullptr },
    { { int(F::OwnerPassword), "OwnerPassword", 2120, 40, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved3), "HeaderReserved3", 2160, 10, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved4), "HeaderReserved4", 2170, 40, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved5), "HeaderReserved5", 2210, 10, 1, K::Scrambled }, nullptr },
    { { int(F::CompileType), "CompileType", 2220, 20, 1, K::Scrambled }, "DEV" },
    { { int(F::TotalPoints), "TotalPoints", 2240, 10, 1, K::Scrambled }, "100" },
    { { int(F::StampDate1), "StampDate1", 2250, 15, 1, K::Scrambled }, nullptr },
    { { int(F::StampDate2), "StampDate2", 2265, 15, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved6), "HeaderReserved6", 2280, 40, 1, K::Scrambled }, "DEMO" },
    { { int(F::AppTitle), "AppTitle", 2320, 40, 1, K::Scrambled }, "DEMO" },
    { { int(F::HeaderReserved7), "HeaderReserved7", 2360, 10, 1, K::Scrambled }, "0" },
    { { int(F::HeaderReserved8), "HeaderReserved8", 2370, 10, 1, K::Scrambled }, "NO" },
    { { int(F::PassingScore), "PassingScore", 2380, 10, 1, K::Scrambled }, "75" },
    { { int(F::HelpText), "HelpText", 2390, 7905, 1, K::Scrambled }, "" },
    { { int(F::HeaderReserved9), "HeaderReserved9", 10295, 100, 1, K::Scrambled }, nullptr },
    { { int(F::GenerationRules), "GenerationRules", 10395, 4005, 1, K::Scrambled }, nullptr },
    { { int(F::HeaderReserved10), "HeaderReserved10", 14400, 1000, 1, K::Scrambled }, nullptr },
    { { int(F::UseRules), "UseRules", 15400, 10, 1, K::Scrambled }, "0" },
    { { int(F::SelectionFilter), "SelectionFilter", 15410, 85, 1, K::Scrambled }, kAnyCategoryFilter },
    { { int(F::TimeLimit), "TimeLimit", 15495, 10, 1, K::Scrambled }, "0" },
    { { int(F::HeaderReserved11), "HeaderReserved11", 15505, 5, 1, K::Scrambled }, "0" },
    { { int(F::ShowReport), "ShowReport", 15510, 5, 1, K::Scrambled }, "1" },
    { { int(F::AllowBack), "AllowBack", 15515, 5, 1, K::Scrambled }, "1" },
    { { int(F::AllowMarking), "AllowMarking", 15520, 5, 1, K::Scrambled }, "1" },
    { { int(F::AllowPrint), "AllowPrint", 15525, 5, 1, K::Scrambled }, "1" },
    { { int(F::AskQuestionCount), "AskQuestionCount", 15530, 5, 1, K::Scrambled }, "1" },
    { { int(F::AllowEnd), "AllowEnd", 15535, 5, 1, K::Scrambled }, "1" },
    { { int(F::ShowScore), "ShowScore", 15540, 5, 1, K::Scrambled }, "1" },
    { { int(F::AllowShowAnswers), "AllowShowAnswers", 15545, 5, 1, K::Scrambled }, "1" },
    { { int(F::ExactChoiceCount), "ExactChoiceCount", 15550, 5, 1, K::Scrambled }, "1" },
    { { int(F::FeedbackCorrect), "FeedbackCorrect", 15555, 5, 1, K::Scrambled }, "1" },
    { { int(F::PictureCorrect), "PictureCorrect", 15560, 5, 1, K::Scrambled }, "1" },
    { { int(F::SoundCorrect), "SoundCorrect", 15565, 5, 1, K::Scrambled }, "0" },
    { { int(F::FeedbackIncorrect), "FeedbackIncorrect", 15570, 5, 1, K::Scrambled }, "1" },
    { { int(F::PictureIncorrect), "PictureIncorrect", 15575, 5, 1, K::Scrambled }, "1" },
    { { int(F::SoundIncorrect), "SoundIncorrect", 15580, 5, 1, K::Scrambled }, "0" },
    { { int(F::ShuffleQuestions), "ShuffleQuestions", 15585, 10, 1, K::Scrambled }, "1" },
    { { int(F::QuestionCount), "QuestionCount", 15595, 10, 1, K::Scrambled }, "0" },
    { { int(F::HeaderReserved12), "HeaderReserved12", 15605, 10, 1, K::Scrambled }, nullptr },
    { { int(F::TestName), "TestName", 15615, 50, 1, K::Scrambled }, "Test" },
    { { int(F::BackgroundColor), "BackgroundColor", 15665, 2, 3, K::Colour }, "150,150,150" },
    { { int(F::TileImage), "TileImage", 15671, 10, 1, K::Scrambled }, "NON" },
    { { int(F::LogoImage), "LogoImage", 15681, 10, 1, K::Scrambled }, "NON" },
    { { int(F::LogoTop), "LogoTop", 15691, 20, 1, K::Scrambled }, "5" },
    { { int(F::LogoLeft), "LogoLeft", 15711, 20, 1, K::Scrambled }, "5" },
    { { int(F::AppearanceReserved1), "AppearanceReserved1", 15731, 5, 1, K::Scrambled }, "1" },
    { { int(F::AppearanceReserved2), "AppearanceReserved2", 15736, 10, 1, K::Scrambled }, "1" },
    { { int(F::QuestionAreaColor), "QuestionAreaColor", 15746, 2, 3, K::Colour }, "225,225,225" },
    { { int(F::TextColor), "TextColor", 15752, 2, 3, K::Colour }, "0,0,0" },
    { { int(F::FontName), "FontName", 15758, 50, 1, K::Scrambled }, "Arial" },
    { { int(F::FontBold), "FontBold", 15808, 5, 1, K::Scrambled }, "0" },
    { { int(F::TitleBarColor), "TitleBarColor", 15813, 2, 3, K::Colour }, "0,0,100" },
    { { int(F::TitleTextColor), "TitleTextColor", 15819, 2, 3, K::Colour }, "250,250,0" },
    { { int(F::AppearanceReserved3), "AppearanceReserved3", 15825, 100, 1, K::Scrambled }, nullptr },
} };

constexpr std::array<RecordField, kHeaderFieldCount> fieldsOf(const std::array<HeaderRow, kHeaderFieldCount>& rows)
{
    std::array<RecordField, kHeaderFieldCount> fields {};
    for (std::size_t i = 0; i < rows.size(); ++i)
        fields[i] = rows[i].field;
    return fields;
}

constexpr std::array<RecordField, kHeaderFieldCount> kFields = fieldsOf(kRows);

static_assert(isPackedLayout(kFields, TestHeader::kSize), "TestHeader layout");
static_assert(kFields[int(F::TestName)].offset == 15615, "TestAppearance starts at 15615");

Rgb parseColour(const char* text)
{
    Rgb c;
    std::string s(text);
    std::size_t a = s.find(','), b = s.find(',', a + 1);
    c.red = static_cast<int>(base::valueOf(s.substr(0, a)));
    c.green = static_cast<int>(base::valueOf(s.substr(a + 1, b - a - 1)));
    c.blue = static_cast<int>(base::valueOf(s.substr(b + 1)));
    return c;
}

}

const std::array<RecordField, kHeaderFieldCount>& TestHeader::fieldTable()
{
    return kFields;
}

const char* TestHeader::defaultValue(HeaderField f)
{
    return kRows[static_cast<int>(f)].defaultValue;
}

TestHeader::TestHeader()
    : FieldRecord(kFields, kSize)
{
}

base::Result<TestHeader> TestHeader::withDefaults(const Scrambler& s, const base::Clock& clock)
{
    TestHeader header;
    for (const HeaderRow& row : kRows) {
        auto f = static_cast<HeaderField>(row.field.id);
        if (row.field.kind == FieldKind::Colour) {
            header.setColour(f, parseColour(row.defaultValue));
            continue;
        }
        const char* value = row.defaultValue;
        std::string stamp;
        if (f == F::StampTime)
            value = (stamp = clock.timeText()).c_str();
        else if (f == F::StampDate1 || f == F::StampDate2)
            value = (stamp = clock.dateText()).c_str();
        if (!value)
            continue;
        if (base::Status status = header.setText(f, value, s); !status)
            return status.error();
    }
    return header;
}

}
