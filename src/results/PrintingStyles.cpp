#include "results/PrintingStyles.h"

namespace kv::results {

void PrintingStyles::reset(std::string_view testName)
{
    title.text = std::string(testName) + "\r\nStudy Aid Report";
    if (title.text.size() > kTitleLength)
        title.text.resize(kTitleLength);
    title.on = true;
    title.bold = true;
    title.fontName = "Tahoma";
    title.fontSize = 13;

    question = Question { "tahoma", 10, false, true };
    choices = Choices { "tahoma", 10, false, true, true, true };
    explanation = Explanation { "tahoma", 9, false };
}

}
