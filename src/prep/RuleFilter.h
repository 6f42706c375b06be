#pragma once

// The filters in force while a rules text is applied. "RULE" sets every text
// filter to "ALL" and the weights to 0..9; before the first "RULE" the texts
// are empty and the weights 0..0, so an early "USE" takes only unscored
// questions without a category.

#include "prep/PrepVariant.h"
#include "prep/RuleLine.h"

#include <string>

namespace kv::prep {

class QuestionFacts;

inline constexpr const char* kMissedOnlyTag = "<MISSED ONLY>";

class RuleFilter {
public:
    explicit RuleFilter(PrepVariant variant = PrepVariant::Client);

    // Takes in a "RULE" or match line; other lines change nothing.
    void apply(const RuleLine& line);
    bool matches(QuestionFacts& question) const;

    // The script-tag filter selects the questions not yet answered correctly.
    bool isMissedOnly() const;

    const std::string& category() const { return m_category; }
    const std::string& question() const { return m_question; }
    const std::string& answer() const { return m_answer; }
    const std::string& scriptTag() const { return m_scriptTag; }
    int lowWeight() const { return m_low; }
    int highWeight() const { return m_high; }

private:
    PrepVariant m_variant;
    std::string m_category;
    std::string m_question;
    std::string m_answer;
    std::string m_scriptTag;
    int m_low { 0 };
    int m_high { 0 };
    // The search filters folded to lower case, as the texts they are looked for in.
    std::string m_questionFolded;
    std::string m_answerFolded;
    std::string m_scriptTagFolded;
};

}
