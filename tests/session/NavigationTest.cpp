#include "session/Navigation.h"

#include <gtest/gtest.h>

using namespace kv::session;

TEST(Navigation, Next)
{
    Navigation nav;
    NavigationStep step = nav.next(1, 3);
    EXPECT_FALSE(step.endOfTest);
    EXPECT_EQ(step.question, 2);
    EXPECT_EQ(step.nextCaption, "Next >");
    EXPECT_EQ(step.displaySource, "cmdNext");
    EXPECT_TRUE(step.backEnabled);

    step = nav.next(2, 3);
    EXPECT_EQ(step.question, 3);
    EXPECT_EQ(step.nextCaption, "Finish");

    step = nav.next(3, 3);
    EXPECT_TRUE(step.endOfTest);
    EXPECT_EQ(step.question, 3);
}

TEST(Navigation, ReviewPoints)
{
    Navigation nav;
    // After a review from the Review button, Next returns to the question left.
    nav.setReviewTarget(5);
    NavigationStep step = nav.next(2, 9);
    EXPECT_EQ(step.question, 5);
    EXPECT_EQ(nav.reviewTarget(), 0);
    EXPECT_EQ(nav.next(5, 9).question, 6);

    // A question chosen in the end-of-test review ends the test again, on the last question.
    nav.setReviewReturnPoint(4);
    step = nav.next(4, 9);
    EXPECT_TRUE(step.endOfTest);
    EXPECT_EQ(step.question, 9);

    // Back clears the review target and stops at question 1.
    nav.setReviewTarget(7);
    std::optional<NavigationStep> back = nav.back(3);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->question, 2);
    EXPECT_TRUE(back->backEnabled);
    EXPECT_EQ(back->nextCaption, "Next >");
    EXPECT_EQ(back->displaySource, "cmdBack");
    EXPECT_EQ(nav.reviewTarget(), 0);
    back = nav.back(2);
    EXPECT_FALSE(back->backEnabled);
    EXPECT_FALSE(nav.back(1).has_value());
}
