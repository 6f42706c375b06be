#include "session/Navigation.h"

namespace kv::session {

NavigationStep Navigation::next(int current, int count)
{
    NavigationStep step;
    step.displaySource = "cmdNext";
    if (current >= count || (m_reviewReturnPoint != 0 && current == m_reviewReturnPoint)) {
        step.endOfTest = true;
        step.question = count;
        return step;
    }
    step.question = current + 1;
    if (m_reviewTarget != 0) {
        step.question = m_reviewTarget;
        m_reviewTarget = 0;
    }
    step.nextCaption = step.question == count ? kFinishCaption : kNextCaption;
    step.backEnabled = true;
    return step;
}

std::optional<NavigationStep> Navigation::back(int current)
{
    m_reviewTarget = 0;
    if (current <= 1)
        return std::nullopt;
    NavigationStep step;
    step.question = current - 1;
    step.nextCaption = kNextCaption;
    step.backEnabled = step.question != 1;
    step.displaySource = "cmdBack";
    return step;
}

}
