#include "session/ScoringSession.h"

#include "session/AnswerChecker.h"

namespace kv::session {

void ScoringSession::start(std::string_view totalPoints, std::span<const std::string> weights)
{
    m_states.assign(weights.size(), data::AnswerState {});
    m_points = PointTable::compute(totalPoints, weights);
    m_points.assign(weights, m_states);
    m_score = ScoreKeeper(totalPoints);
    m_lastRecorded = 0;
    m_score.recompute(m_states);
}

std::variant<Notice, CheckedAnswer> ScoringSession::next(int n, const ScoredQuestion& question,
                                                         const AnswerInput& input, const AnswerRules& rules,
                                                         std::string_view timeOfDay)
{
    if (std::optional<Notice> notice =
            AnswerSubmission::selectionNotice(input, question.typedAnswer, rules.requiredCount, rules.allowMarking))
        return *notice;

    data::AnswerState& answer = state(n);
    AnswerSubmission::record(input, question.typedAnswer, timeOfDay, answer);
    m_lastRecorded = n;
    CheckedAnswer checked;
    checked.result = AnswerChecker::check(question, input.checked, input.typedAnswer, answer);
    m_score.update(m_states, n);
    checked.answeredCorrectly = AnswerChecker::answeredCorrectlyFlag(checked.result);
    checked.feedback = Feedback::plan(checked.result, input.marked, question, rules.feedback);
    return checked;
}

void ScoringSession::back(int n, const ScoredQuestion& question, const AnswerInput& input, std::string_view timeOfDay)
{
    AnswerSubmission::record(input, question.typedAnswer, timeOfDay, state(n));
    m_lastRecorded = n;
}

}

namespace kv::session {

void ScoringSession::restore(std::vector<data::AnswerState> states)
{
    if (states.size() != m_states.size())
        return;  // not this session's questions: the fresh states stay
    for (std::size_t i = 0; i < states.size(); ++i) {
        const float points = m_states[i].pointValue;  // the point table's, as start() gave it
        m_states[i] = std::move(states[i]);
        m_states[i].pointValue = points;
    }
    m_score.recompute(m_states);
}

}
