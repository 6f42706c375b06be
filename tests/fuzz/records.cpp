// The record readers: any bytes of a question record, a test header, a
// student record or an answer state read without harm, and every text read
// from a field stores back to the same text.

#include "data/AnswerState.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/StudentRecord.h"
#include "data/TestHeader.h"

#include "FixedScrambling.h"
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

using namespace kv;

namespace {

const data::Scrambler& scrambler()
{
    static const fuzz::FixedScrambling fixed(5);
    return fixed.scrambler;
}

// Reads every element of every field, stores each text again and reads it back.
void readAll(data::FieldRecord& record)
{
    const data::Scrambler& s = scrambler();
    for (const data::RecordField& field : record.layout()) {
        for (int i = 1; i <= field.count; ++i) {
            if (!field.isText()) {
                (void)record.int16(field, i);
                continue;
            }
            std::string text = record.text(field, s, i);
            // A text that begins with NUL (damaged bytes) would store as a field never written.
            if ((!text.empty() && text[0] == '\0') || !record.setText(field, text, s, i).ok())
                continue;
            if (std::string again = record.text(field, s, i); again != text) {
                std::fprintf(stderr, "field %.*s does not read back what was stored:\n  stored \"%s\"\n  read   \"%s\"\n",
                             int(field.name.size()), field.name.data(), fuzz::shown(text).c_str(), fuzz::shown(again).c_str());
                std::abort();
            }
        }
    }
}

std::string recordBytes(std::string_view input, std::size_t size)
{
    std::string bytes(input.substr(0, size));
    bytes.resize(size, ' ');
    return bytes;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::string_view input = fuzz::asText(data + 1, size - 1);
    const data::Scrambler& s = scrambler();
    switch (data[0] % 4) {
    case 0: {
        data::QuestionRecord q;
        if (!q.setBytes(recordBytes(input, q.size())).ok())
            std::abort();
        (void)q.questionNumber(s);
        (void)q.visibleAnswerKey(s);
        (void)q.prompt(true, s);
        (void)q.requiredSelectionCount(false, s);
        (void)q.correctChoiceCount(s);
        (void)q.hasExhibit(s);
        readAll(q);
        break;
    }
    case 1: {
        data::TestHeader h;
        if (!h.setBytes(recordBytes(input, h.size())).ok())
            std::abort();
        (void)h.colour(data::HeaderField::BackgroundColor);
        readAll(h);
        break;
    }
    case 2: {
        data::StudentRecord r;
        if (!r.setBytes(recordBytes(input, r.size())).ok())
            std::abort();
        readAll(r);
        break;
    }
    case 3: {
        if (base::Result<data::AnswerState> state = data::AnswerState::fromBytes(input)) {
            base::Result<data::AnswerState> again = data::AnswerState::fromBytes(state->toBytes());
            if (!again || state->toBytes() != again->toBytes())
                std::abort();
        }
        break;
    }
    }
    return 0;
}
