#include "session/AnswerSubmission.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;

namespace {

AnswerInput input(std::initializer_list<int> checked, bool marked = false)
{
    AnswerInput in;
    in.marked = marked;
    for (int n : checked)
        in.checked[n - 1] = true;
    return in;
}

}

TEST(AnswerSubmission, SelectionNotices)
{
    const std::string noChoiceLong =
        "Please select a choice, or check the Mark Question box, which will allow you to review this question later.";
    struct Case {
        AnswerInput in;
        bool typed;
        int required;
        bool allowMarking;
        const char* title;  // nullptr: the answer is taken
        std::string text;
    };
    const Case cases[] = {
        { input({}), false, 1, true, "No Choice Selected", noChoiceLong },
        { input({}), false, 0, false, "No Choice Selected", "Please select a choice" },
        { input({}, true), false, 2, true, nullptr, "" },          // marked: taken as given
        { input({ 1 }, true), false, 2, true, nullptr, "" },       // marked: no count check
        { input({}), true, 1, true, nullptr, "" },                 // typed answers are always taken
        { input({ 1 }), false, 2, true, "Alert", "Please select 2 choices." },
        { input({ 1, 2, 3 }), false, 2, true, "Alert", "Please select 2 choices." },
        { input({ 1, 2 }), false, 2, true, nullptr, "" },
        { input({ 1, 2, 3 }), false, 0, true, nullptr, "" },       // any number allowed
    };
    for (const Case& c : cases) {
        std::optional<Notice> notice = AnswerSubmission::selectionNotice(c.in, c.typed, c.required, c.allowMarking);
        if (!c.title) {
            EXPECT_FALSE(notice.has_value()) << notice->title;
            continue;
        }
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->title, c.title);
        EXPECT_EQ(notice->text, c.text);
    }
}

TEST(AnswerSubmission, RecordingAndRestoring)
{
    data::AnswerState state;
    state.typedAnswer = "kept";
    AnswerInput in = input({ 2, 4 }, true);
    in.typedAnswer = "ignored for a choice question";
    AnswerSubmission::record(in, false, "09:15:02", state);
    EXPECT_EQ(state.submitCount, 1);
    EXPECT_TRUE(state.marked);
    EXPECT_EQ(state.answerTime, "09:15:02");
    EXPECT_EQ(state.choiceSelected, in.checked);
    EXPECT_EQ(state.typedAnswer, "kept");

    AnswerInput typed;
    typed.typedAnswer = "  " + std::string(100, 'a');
    AnswerSubmission::record(typed, true, "09:16:00", state);
    EXPECT_EQ(state.submitCount, 2);
    EXPECT_FALSE(state.marked);
    EXPECT_EQ(state.typedAnswer, "  " + std::string(88, 'a'));  // cut to 90 characters

    AnswerInput back = AnswerSubmission::restore(state);
    EXPECT_EQ(back.typedAnswer, std::string(88, 'a'));  // the box gets it trimmed
    EXPECT_EQ(back.checked, state.choiceSelected);
}
