#pragma once

// The test's settings (Test.dat): one 15925-byte record of 43 scrambled text
// fields followed by the group TestAppearance (scrambled texts and colours).

#include "data/FieldRecord.h"

#include <array>

namespace kv::base {
class Clock;
}

namespace kv::data {

enum class HeaderField {
    StampTime,
    Description,
    OwnerName,
    HeaderReserved2,
    OwnerPassword,
    HeaderReserved3,
    HeaderReserved4,
    HeaderReserved5,
    CompileType,
    TotalPoints,
    StampDate1,
    StampDate2,
    HeaderReserved6,
    AppTitle,
    HeaderReserved7,
    HeaderReserved8,
    PassingScore,
    HelpText,
    HeaderReserved9,
    GenerationRules,
    HeaderReserved10,
    UseRules,
    SelectionFilter,
    TimeLimit,
    HeaderReserved11,
    ShowReport,
    AllowBack,
    AllowMarking,
    AllowPrint,
    AskQuestionCount,
    AllowEnd,
    ShowScore,
    AllowShowAnswers,
    ExactChoiceCount,
    FeedbackCorrect,
    PictureCorrect,
    SoundCorrect,
    FeedbackIncorrect,
    PictureIncorrect,
    SoundIncorrect,
    ShuffleQuestions,
    QuestionCount,
    HeaderReserved12,
    // TestAppearance
    TestName,
    BackgroundColor,
    TileImage,
    LogoImage,
    LogoTop,
    LogoLeft,
    AppearanceReserved1,
    AppearanceReserved2,
    QuestionAreaColor,
    TextColor,
    FontName,
    FontBold,
    TitleBarColor,
    TitleTextColor,
    AppearanceReserved3,
};

inline constexpr int kHeaderFieldCount = 58;
inline constexpr const char* kAnyCategoryFilter = "Questions from any category or weight";

class TestHeader : public FieldRecord {
public:
    static constexpr std::size_t kSize = 15925;
    static const std::array<RecordField, kHeaderFieldCount>& fieldTable();
    static const RecordField& field(HeaderField f) { return fieldTable()[static_cast<int>(f)]; }
    // The value a newly initialised header holds in a field; nullptr when it
    // has none and the field stays never written. Colours are "r,g,b".
    static const char* defaultValue(HeaderField f);

    TestHeader();  // all bytes NUL: a header never written
    // A header with every default set; the stamps take the clock's date and time.
    static base::Result<TestHeader> withDefaults(const Scrambler& s, const base::Clock& clock);

    std::string text(HeaderField f, const Scrambler& s) const { return FieldRecord::text(field(f), s); }
    base::Status setText(HeaderField f, std::string_view v, const Scrambler& s) { return FieldRecord::setText(field(f), v, s); }
    Rgb colour(HeaderField f) const { return FieldRecord::colour(field(f)); }
    void setColour(HeaderField f, const Rgb& c) { FieldRecord::setColour(field(f), c); }

    // A one-character flag: "1" means on.
    bool flag(HeaderField f, const Scrambler& s) const { return text(f, s) == "1"; }
};

}
