#include "pack/CsvReader.h"

#include "pack/ImportText.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <map>
#include <optional>

namespace kv::pack {

using importtext::lowerAscii;
using importtext::trimmed;

namespace {

struct Row {
    std::vector<std::string> fields;
    int line { 0 };
};

enum class Column { Question, Correct, Type, Category, Id, Weight, PartialCredit, Explanation, Choice };

struct ColumnName {
    std::string_view name;
    Column column;
};
constexpr ColumnName kColumns[] = {
    { "question", Column::Question }, { "correct", Column::Correct }, { "type", Column::Type },
    { "category", Column::Category }, { "id", Column::Id }, { "weight", Column::Weight },
    { "partial_credit", Column::PartialCredit }, { "explanation", Column::Explanation },
};

// The rows of the text, split at `separator` with RFC 4180 quoting.
base::Result<std::vector<Row>> splitRows(std::string_view text, char separator)
{
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        bool empty = row.fields.size() == 1 && trimmed(row.fields[0]).empty();
        if (!empty)
            rows.push_back(std::move(row));
        row = Row {};
        row.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                if (c != '\r')
                    field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted && trimmed(field).empty()) {
            field.clear();
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n') {
            ++line;
            endRow();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (quoted)
        return base::Result<std::vector<Row>>::failure(
            fmt::format("line {}: a quoted field is not closed with \"", row.line));
    endRow();
    return rows;
}

std::vector<std::string> splitList(std::string_view text, std::string_view separators)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (separators.find(c) != std::string_view::npos) {
            if (!trimmed(current).empty())
                parts.push_back(trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!trimmed(current).empty())
        parts.push_back(trimmed(current));
    return parts;
}

}

base::Result<ImportedBank> CsvReader::read(std::string_view bytes)
{
    using Failure = base::Result<ImportedBank>;
    auto text = importtext::checkedUtf8(bytes);
    if (!text)
        return text.error();
    std::string_view firstLine = std::string_view(*text).substr(0, text->find('\n'));
    // The header row shows the separator: a comma, else a semicolon (as
    // spreadsheets write it where the comma is the decimal sign), else a tab
    // (a sheet saved as tab-separated text).
    char separator = ',';
    if (firstLine.find(',') == std::string_view::npos)
        for (char candidate : { ';', '\t' })
            if (firstLine.find(candidate) != std::string_view::npos) {
                separator = candidate;
                break;
            }
    auto rows = splitRows(*text, separator);
    if (!rows)
        return rows.error();
    if (rows->empty())
        return Failure::failure("the file is empty; the first row must name the columns");

    // The header row.
    const Row& header = rows->front();
    std::map<Column, std::size_t> columns;
    std::array<std::optional<std::size_t>, 8> choiceColumns;
    ImportedBank bank;
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        std::string name = lowerAscii(trimmed(header.fields[k]));
        bool known = false;
        for (const ColumnName& c : kColumns)
            if (name == c.name) {
                columns[c.column] = k;
                known = true;
            }
        if (name.size() == 7 && name.rfind("choice", 0) == 0 && name[6] >= '1' && name[6] <= '8') {
            choiceColumns[static_cast<std::size_t>(name[6] - '1')] = k;
            known = true;
        }
        if (!known && !name.empty())
            bank.notes.push_back({ "", header.line, fmt::format("the column \"{}\" is not read", trimmed(header.fields[k])) });
    }
    for (auto [column, name] : { std::pair { Column::Question, "question" }, std::pair { Column::Correct, "correct" } })
        if (!columns.count(column))
            return Failure::failure(fmt::format(
                "line {}: the header row has no column \"{}\" (the columns are question, correct, choice1 to "
                "choice8, type, category, id, weight, partial_credit, explanation)",
                header.line, name));

    for (std::size_t r = 1; r < rows->size(); ++r) {
        const Row& row = (*rows)[r];
        if (row.fields.size() > header.fields.size())
            return Failure::failure(fmt::format("line {}: {} fields, but the header row names {} columns", row.line,
                                                row.fields.size(), header.fields.size()));
        auto cell = [&](std::optional<std::size_t> k) {
            return k && *k < row.fields.size() ? trimmed(row.fields[*k]) : std::string();
        };
        auto at = [&](Column c) { return columns.count(c) ? cell(columns[c]) : std::string(); };
        auto place = [&](std::string_view column) { return fmt::format("line {}, column \"{}\"", row.line, column); };

        ImportedQuestion q;
        q.line = row.line;
        q.text = at(Column::Question);
        q.name = !at(Column::Id).empty() ? at(Column::Id) : q.text.substr(0, 40);
        if (q.text.empty())
            return Failure::failure(place("question") + ": the question has no text");
        q.category = at(Column::Category);
        q.explanation = at(Column::Explanation);
        std::string weight = at(Column::Weight);
        if (!weight.empty() && (weight.size() != 1 || weight[0] < '0' || weight[0] > '9'))
            return Failure::failure(place("weight") + ": must be a whole number from 0 to 9");
        std::string partial = at(Column::PartialCredit);
        if (!partial.empty() && (partial.size() != 1 || partial[0] < '0' || partial[0] > '6'))
            return Failure::failure(place("partial_credit") + ": must be a whole number from 0 to 6");
        q.partialCredit = partial.empty() ? 0 : partial[0] - '0';
        if (!weight.empty())
            q.weight = weight[0] - '0';
        if (!at(Column::Id).empty())
            q.id = at(Column::Id);

        int lastChoice = -1;
        for (std::size_t k = 0; k < 8; ++k)
            if (!cell(choiceColumns[k]).empty())
                lastChoice = static_cast<int>(k);
        std::string type = lowerAscii(at(Column::Type));
        if (!type.empty() && type != "choice" && type != "single" && type != "typed")
            return Failure::failure(place("type") + fmt::format(": \"{}\" is not choice, single or typed", at(Column::Type)));
        std::string correct = at(Column::Correct);
        if (correct.empty())
            return Failure::failure(place("correct") + ": no correct answer is given");
        if (type == "typed" || (type.empty() && lastChoice < 0)) {
            q.kind = ImportedKind::Typed;
            std::vector<std::string> accepted = splitList(correct, "|");
            q.keyLines.push_back(accepted.front());
            if (accepted.size() > 1) {
                std::string alternatives;
                for (const std::string& a : accepted)
                    alternatives += "*" + a;
                q.hiddenKeyLines.push_back(alternatives);
            }
        } else {
            if (lastChoice < 0)
                return Failure::failure(place("choice1") + ": a choice question without choices");
            for (int k = 0; k <= lastChoice; ++k)
                q.choices.push_back({ cell(choiceColumns[static_cast<std::size_t>(k)]), false });
            int marked = 0;
            for (const std::string& mark : splitList(correct, ";, ")) {
                int index = -1;
                if (mark.size() == 1 && std::isalpha(static_cast<unsigned char>(mark[0])))
                    index = std::toupper(static_cast<unsigned char>(mark[0])) - 'A';
                else if (mark.size() == 1 && mark[0] >= '1' && mark[0] <= '8')
                    index = mark[0] - '1';
                if (index < 0 || index > lastChoice)
                    return Failure::failure(place("correct") + fmt::format(": \"{}\" names no choice of this row", mark));
                if (q.choices[static_cast<std::size_t>(index)].text.empty())
                    return Failure::failure(place("correct") + fmt::format(": choice {} is empty", mark));
                if (!q.choices[static_cast<std::size_t>(index)].correct)
                    ++marked;
                q.choices[static_cast<std::size_t>(index)].correct = true;
            }
            if (type == "single" && marked > 1)
                return Failure::failure(place("correct") + ": a single-answer question has one correct choice");
            q.kind = type == "choice" ? ImportedKind::Choice
                : type == "single"    ? ImportedKind::Single
                : marked == 1         ? ImportedKind::Single
                                      : ImportedKind::Choice;
        }
        bank.questions.push_back(std::move(q));
    }
    if (bank.questions.empty())
        return Failure::failure("the file holds no question below its header row");
    return bank;
}

}
