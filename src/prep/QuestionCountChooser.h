#pragma once

// Implemented by the question-count window (frmNQuestions): shows it modally
// for `choice` and returns the count its OK handed back.

#include "prep/QuestionCountChoice.h"

#include <string>

namespace kv::prep {

class QuestionCountChooser {
public:
    virtual ~QuestionCountChooser() = default;
    virtual std::string chooseCount(const QuestionCountChoice& choice) = 0;
};

}
