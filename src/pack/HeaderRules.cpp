#include "pack/HeaderRules.h"

namespace kv::pack {

using data::HeaderField;

ValueRule HeaderRules::ruleOf(HeaderField f)
{
    switch (f) {
    case HeaderField::Description:
    case HeaderField::HelpText:
    case HeaderField::GenerationRules:
    case HeaderField::HeaderReserved2:
    case HeaderField::HeaderReserved9:
    case HeaderField::HeaderReserved10:
    case HeaderField::AppearanceReserved3:
        return ValueRule::LongText;
    case HeaderField::UseRules:
    case HeaderField::ShowReport:
    case HeaderField::AllowBack:
    case HeaderField::AllowMarking:
    case HeaderField::AllowPrint:
    case HeaderField::AskQuestionCount:
    case HeaderField::AllowEnd:
    case HeaderField::ShowScore:
    case HeaderField::AllowShowAnswers:
    case HeaderField::ExactChoiceCount:
    case HeaderField::FeedbackCorrect:
    case HeaderField::PictureCorrect:
    case HeaderField::SoundCorrect:
    case HeaderField::FeedbackIncorrect:
    case HeaderField::PictureIncorrect:
    case HeaderField::SoundIncorrect:
    case HeaderField::ShuffleQuestions:
    case HeaderField::FontBold:
        return ValueRule::Flag;
    case HeaderField::TotalPoints:
    case HeaderField::PassingScore:
    case HeaderField::LogoTop:
    case HeaderField::LogoLeft:
        return ValueRule::Number;
    case HeaderField::TimeLimit:
        return ValueRule::Whole;
    case HeaderField::QuestionCount:
        return ValueRule::Count;
    case HeaderField::BackgroundColor:
    case HeaderField::QuestionAreaColor:
    case HeaderField::TextColor:
    case HeaderField::TitleBarColor:
    case HeaderField::TitleTextColor:
        return ValueRule::Colour;
    default:
        return ValueRule::Text;
    }
}

std::string HeaderRules::snakeName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            if (i > 0)
                out += '_';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

std::string HeaderRules::defaultText(HeaderField f)
{
    if (f == HeaderField::CompileType)
        return "STANDARD";
    const char* value = data::TestHeader::defaultValue(f);
    return value ? value : "";
}

}
