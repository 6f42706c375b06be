#include "script/VariableStore.h"

#include "base/Vb.h"

#include <algorithm>

namespace kv::script {

namespace {

const std::string kEmpty;

// The first free place (from 0) of a name list of fixed room.
int firstFreePlace(const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty())
            return static_cast<int>(i);
    return static_cast<int>(names.size());
}

bool placeFree(const std::vector<std::string>& names, int place)
{
    return place >= static_cast<int>(names.size()) || names[place].empty();
}

}

void VariableStore::setSlotCount(int count)
{
    m_slotCount = std::clamp(count, 0, kSlots);
}

double VariableStore::number(int k) const
{
    return (k >= 1 && k <= kSlots) ? m_numbers[k - 1] : 0.0;
}

const std::string& VariableStore::text(int k) const
{
    return (k >= 1 && k <= kSlots) ? m_texts[k - 1] : kEmpty;
}

void VariableStore::setNumber(int k, double value)
{
    if (k >= 1 && k <= kSlots)
        m_numbers[k - 1] = value;
}

void VariableStore::setText(int k, std::string value)
{
    if (k >= 1 && k <= kSlots)
        m_texts[k - 1] = std::move(value);
}

void VariableStore::restoreNames(std::vector<std::string> stringNames, std::vector<std::string> numericNames)
{
    m_stringNames = std::move(stringNames);
    m_numericNames = std::move(numericNames);
    m_declared = !m_stringNames.empty() || !m_numericNames.empty();
}

void VariableStore::declare(std::string_view declaration)
{
    const std::string name = base::trimSpaces(base::mid(declaration, 5));
    std::vector<std::string>* list = nullptr;
    if (!name.empty() && name[0] == '$')
        list = &m_stringNames;
    else if (!name.empty() && name[0] == '#')
        list = &m_numericNames;
    if (!list)
        return;
    const int place = firstFreePlace(*list);
    if (place >= kNamesPerKind)
        return;  // both kinds hold 90 names; slots 10 .. 99 are all taken
    if (place == static_cast<int>(list->size()))
        list->push_back(name);
    else
        (*list)[place] = name;
    m_declared = true;
    // The slots in use reach past the last place either kind has taken.
    int both = 0;
    while (both < kNamesPerKind && !(placeFree(m_stringNames, both) && placeFree(m_numericNames, both)))
        ++both;
    setSlotCount(9 + both);
}

std::string VariableStore::rewriteNames(std::string_view line) const
{
    std::string out(line);
    if (!m_declared)
        return out;
    const std::size_t places = std::max(m_stringNames.size(), m_numericNames.size());
    for (std::size_t pos = 0; pos < out.size(); ++pos) {
        for (std::size_t i = 0; i < places; ++i) {
            if (i < m_stringNames.size() && !m_stringNames[i].empty()
                && out.compare(pos, m_stringNames[i].size(), m_stringNames[i]) == 0) {
                out.replace(pos, m_stringNames[i].size(), stringToken(static_cast<int>(i) + 10));
                break;
            }
            if (i < m_numericNames.size() && !m_numericNames[i].empty()
                && out.compare(pos, m_numericNames[i].size(), m_numericNames[i]) == 0) {
                out.replace(pos, m_numericNames[i].size(), numericToken(static_cast<int>(i) + 10));
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> VariableStore::readInitialValues(const TestScriptTable& table)
{
    std::vector<std::string> failures;
    for (const std::string& line : table.lines()) {
        const std::string lower = base::lowerCase(line);
        for (int k = 1; k <= m_slotCount; ++k) {
            const std::string numeric = base::lowerCase("Set " + numericToken(k));
            const std::string text = base::lowerCase("Set " + stringToken(k));
            if (lower.starts_with(numeric)) {
                double value = 0;
                if (base::convertToNumber(line.substr(numeric.size()), value))
                    setNumber(k, value);
                else
                    failures.push_back(line);
            } else if (lower.starts_with(text)) {
                setText(k, line.substr(text.size()));
            }
        }
    }
    return failures;
}

}
