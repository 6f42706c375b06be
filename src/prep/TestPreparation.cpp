#include "prep/TestPreparation.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/QuestionFileReader.h"
#include "data/QuestionSetWriter.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"
#include "prep/ChoiceArrangement.h"
#include "prep/PrepProgress.h"
#include "prep/PrepRandom.h"
#include "prep/QuestionBankFile.h"
#include "prep/QuestionCountChooser.h"
#include "prep/QuestionSetBuilder.h"
#include "prep/SelectionRules.h"

#include <fmt/format.h>

namespace kv::prep {

using data::HeaderField;

namespace {

// The count for the "use" line of the selection rule.
std::string selectionCount(const data::TestHeader& header, const data::Scrambler& scrambler,
                           QuestionCountChooser* chooser, int bankSize, PrepVariant variant)
{
    std::string questionCount = header.text(HeaderField::QuestionCount, scrambler);
    std::optional<int> limit = QuestionCountChoice::limitOf(questionCount);
    if (!chooser || !header.flag(HeaderField::AskQuestionCount, scrambler))
        return limit ? std::to_string(*limit) : "ALL";
    std::string chosen = chooser->chooseCount(QuestionCountChoice(questionCount, bankSize, variant));
    std::optional<int> count = QuestionCountChoice::limitOf(chosen);
    if (count)
        return chosen;
    // "ALL" takes the test's count again; a count of 0 becomes the bank's size.
    return std::to_string(limit ? *limit : bankSize);
}

bool shouldShuffleQuestions(const PrepRequest& request, const data::TestHeader& header, const data::Scrambler& scrambler)
{
    std::string mode = base::trimSpaces(request.questionShuffleMode);
    if (base::equalsNoCase(mode, "on"))
        return true;
    if (base::equalsNoCase(mode, "off"))
        return false;
    return header.flag(HeaderField::ShuffleQuestions, scrambler);
}

// The bank in its file, each record read when a step asks for it.
class FileBank : public QuestionLookup {
public:
    explicit FileBank(std::string path) : m_path(path), m_reader(std::move(path)) { }

    base::Status open()
    {
        if (!base::fileExists(m_path))
            return base::Status::failure(fmt::format("{} does not exist", m_path));
        return m_reader.open();
    }
    int count() const { return m_reader.count(); }
    // The first read that failed, if any (its record reads as an empty one).
    const base::Status& status() const { return m_status; }

    const data::QuestionRecord& record(std::size_t index) override
    {
        base::Status failed;
        const data::QuestionRecord* record = m_reader.read(static_cast<int>(index) + 1, failed);
        m_found = record != nullptr;
        if (record)
            return *record;
        if (m_status)
            m_status = failed;
        return m_empty;
    }
    bool found() const override { return m_found; }
    // The same bank through a file opened again: its reads and failures are its own.
    std::unique_ptr<QuestionLookup> another() override
    {
        auto other = std::make_unique<FileBank>(m_path);
        if (!other->open())
            return nullptr;
        return other;
    }
    // Question `index` read straight into `into`; false when it cannot be read (see status()).
    bool readInto(std::size_t index, data::QuestionRecord& into)
    {
        base::Status read = m_reader.readInto(static_cast<int>(index) + 1, into);
        if (!read && m_status)
            m_status = read;
        return read.ok();
    }

private:
    std::string m_path;
    data::QuestionFileReader m_reader;
    base::Status m_status;
    bool m_found { true };
    data::QuestionRecord m_empty;
};

// Writes the set: question `order[p]` of `taken` at place p, with its choices
// laid out. Each question is read straight into its place in the writer's
// batch and laid out there; the writer checksums and writes the batches
// meanwhile. The outcome gets the set's identity and weights as written.
base::Status writeSet(const std::string& path, FileBank& bank, const std::vector<std::size_t>& taken,
                      const std::vector<std::size_t>& order, const std::vector<std::optional<ChoiceLayout>>& layouts,
                      const data::Scrambler& scrambler, PrepOutcome& outcome)
{
    outcome.weights.clear();
    outcome.weights.reserve(order.size());
    data::QuestionSetWriter out(path);
    if (base::Status begun = out.begin(); !begun)
        return begun;
    for (std::size_t position : order) {
        data::QuestionRecord& record = out.next();
        if (!bank.readInto(taken[position], record))
            return bank.status();  // the writer is dropped: nothing replaces the file
        if (layouts[position])
            ChoiceArrangement::apply(record, *layouts[position], scrambler);
        outcome.weights.push_back(record.text(data::QuestionField::Weight, scrambler));
    }
    if (base::Status committed = out.commit(); !committed)
        return committed;
    outcome.setId = out.id();
    return {};
}

// Intermediate files of an earlier run that stopped half-way are not left behind.
void removeLeftovers(const std::string& folder)
{
    for (const char* name : { kRulesFileName, kPoolFileName, "temp1", "temp2" }) {
        std::string path = base::joinPath(folder, name);
        if (base::fileExists(path))
            (void)base::removeFile(path);
    }
}

}

TestPreparation::TestPreparation(base::Random& random, const base::Clock& clock, const data::Scrambler& scrambler,
                                 PrepVariant variant)
    : m_random(random)
    , m_clock(clock)
    , m_scrambler(scrambler)
    , m_variant(variant)
{
}

base::Result<PrepOutcome> TestPreparation::prepare(const PrepRequest& request, const data::TestHeader& header)
{
    PrepProgress silent;
    PrepProgress& progress = m_progress ? *m_progress : silent;
    const std::string& folder = request.testFolder;

    // A folder still in session holds the set of that session in kvqd.dat, not the bank.
    if (base::Result<int> held = data::TestFolder(folder, m_scrambler).bankFile().count(); held && *held > 0)
        return base::Result<PrepOutcome>::failure(fmt::format(
            "The test folder is still in session ({} holds its question bank); it must be put back first.",
            data::kBankFileName));

    // The bank is read record by record as the steps need it, never held whole.
    const std::string bankPath = base::joinPath(folder, data::kWorkingFileName);
    FileBank bank(bankPath);
    if (base::Status opened = bank.open(); !opened)
        return base::Result<PrepOutcome>::failure(
            fmt::format("The question bank of the test cannot be read: {}", opened.message()));
    // A bank cut off inside a record is a damaged copy: a session of its whole
    // records would leave questions out unsaid, and putting it back afterwards
    // refuses such a bank. Nothing is changed in the folder.
    if (base::Status whole = data::QuestionFile(bankPath).checkWholeRecords(); !whole)
        return base::Result<PrepOutcome>::failure(fmt::format(
            "The question bank of the test is damaged (cut off or overwritten): {}. Nothing was changed; "
            "copy the test folder again.", whole.message()));

    PrepOutcome outcome;
    outcome.bankSize = bank.count();
    if (m_variant == PrepVariant::Client && !base::trimSpaces(request.scriptRules).empty()) {
        outcome.source = RulesSource::Script;
        outcome.rulesText = request.scriptRules;
    } else if (header.flag(HeaderField::UseRules, m_scrambler)) {
        outcome.source = RulesSource::GenerationRules;
        outcome.rulesText = header.text(HeaderField::GenerationRules, m_scrambler);
    } else {
        std::string filter = header.text(HeaderField::SelectionFilter, m_scrambler);
        std::string count = selectionCount(header, m_scrambler, m_chooser, outcome.bankSize, m_variant);
        if (std::optional<std::string> rules = SelectionRules::rulesText(filter, count)) {
            outcome.source = RulesSource::SelectionFilter;
            outcome.rulesText = std::move(*rules);
        } else {
            outcome.notes.push_back(fmt::format("The selection filter \"{}\" names no known selection: no questions are chosen.", filter));
        }
    }

    progress.setBusy(true);
    PrepRandom draws(m_random, m_clock);
    QuestionSetBuilder builder(m_scrambler, draws, m_variant);
    builder.setProgress(&progress);
    if (m_resolver)
        builder.setTextResolver(m_resolver);
    else
        builder.setTextResolver([&folder, this](std::string_view text) {
            return QuestionBankFile::resolveText(folder, m_scrambler, text);
        });

    const std::vector<std::size_t> taken = builder.select(static_cast<std::size_t>(bank.count()), bank, outcome.rulesText);
    for (const std::string& note : builder.notes())
        outcome.notes.push_back(note);
    base::Result<std::vector<std::optional<ChoiceLayout>>> layouts = builder.planChoices(taken, bank);
    base::Status status = layouts.status();
    std::vector<std::size_t> order(taken.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (status && shouldShuffleQuestions(request, header, m_scrambler)) {
        builder.shuffleQuestions(order);
        outcome.questionsShuffled = true;
    }
    // A bank that could not be read is not written out as a set.
    if (!bank.status()) {
        progress.setBusy(false);
        return base::Result<PrepOutcome>::failure(
            fmt::format("The question bank of the test cannot be read: {}", bank.status().message()));
    }
    if (status) {
        outcome.setPath = base::joinPath(folder, data::kGeneratedFileName);
        status = writeSet(outcome.setPath, bank, taken, order, *layouts, m_scrambler, outcome);
    }
    removeLeftovers(folder);
    progress.setBusy(false);
    if (!status)
        return base::Result<PrepOutcome>::failure(
            fmt::format("The question set of the test cannot be written in its folder: {}", status.message()));
    outcome.questionCount = static_cast<int>(taken.size());
    return outcome;
}

base::Status TestPreparation::finish(const std::string& testFolder)
{
    PrepProgress silent;
    PrepProgress& progress = m_progress ? *m_progress : silent;
    progress.showMessage("Finalizing Test Prep ...");
    progress.setProgressRange(1, 4);
    progress.setProgressValue(2);
    base::Status status = data::TestFolder(testFolder, m_scrambler).finishPreparation();
    progress.setProgressValue(4);
    return status;
}

}
