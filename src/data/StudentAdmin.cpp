#include "data/StudentAdmin.h"

#include "data/Scrambler.h"

namespace kv::data {

namespace {

// The plain characters a scrambled field of `size` bytes holds: a marker and
// two trailing copy characters take three.
std::size_t plainRoom(StudentField f)
{
    return StudentRecord::field(f).width - 3u;
}

base::Status fits(StudentField f, std::string_view value, const char* what)
{
    if (value.size() > plainRoom(f))
        return base::Status::failure(std::string(what) + " is longer than " + std::to_string(plainRoom(f))
                                     + " characters");
    if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
        return base::Status::failure(std::string(what) + " must not begin or end with a space");
    // A tab or a line break cannot be typed into the login window's boxes
    // (the tab moves on), so such a student could never log on; in the
    // listing it would also split the line.
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return base::Status::failure(std::string(what) + " must not hold a tab, a line break or another control character");
    }
    return {};
}

}

StudentAdmin::StudentAdmin(std::string_view folder, const Scrambler& scrambler)
    : m_file(folder, scrambler)
    , m_scrambler(scrambler)
{
}

bool StudentAdmin::isState(std::string_view state)
{
    return state == kStatePermit || state == kStateDeny || state == kStateOnline || state == kStateDone;
}

base::Result<std::vector<StudentEntry>> StudentAdmin::list() const
{
    auto all = m_file.entries();
    if (!all)
        return all;
    std::vector<StudentEntry> students;
    for (StudentEntry& e : all.value()) {
        if (!e.name.empty())
            students.push_back(std::move(e));
    }
    return students;
}

base::Status StudentAdmin::add(std::string_view name, std::string_view password, std::string_view state) const
{
    if (name.empty())
        return base::Status::failure("The name is empty");
    if (base::Status s = fits(StudentField::StudentName, name, "The name"); !s)
        return s;
    if (base::Status s = fits(StudentField::StudentPassword, password, "The password"); !s)
        return s;
    if (!isState(state))
        return base::Status::failure("Unknown state " + std::string(state) + " (PERMIT, DENY, ONLINE or DONE)");
    auto existing = list();
    if (!existing)
        return existing.status();
    for (const StudentEntry& e : existing.value()) {
        if (e.name == name)
            return base::Status::failure("A student named " + std::string(name) + " exists already");
    }
    StudentRecord record;
    record.setRawElement(StudentRecord::field(StudentField::StudentReserved2), std::string(100, ' '));
    base::Status s = record.setText(StudentField::StudentName, name, m_scrambler);
    if (s)
        s = record.setText(StudentField::StudentPassword, password, m_scrambler);
    if (s)
        s = record.setText(StudentField::ProgressText, "", m_scrambler);
    if (s)
        s = record.setText(StudentField::StudentState, state, m_scrambler);
    if (!s)
        return s;
    auto appended = m_file.append(record);
    return appended.status();
}

base::Result<int> StudentAdmin::changeNamed(std::string_view name, const StudentFile::Change& change) const
{
    auto all = m_file.readAll();
    if (!all)
        return base::Result<int>(all.error());
    int changed = 0;
    for (std::size_t i = 0; i < all->size(); ++i) {
        if ((*all)[i].text(StudentField::StudentName, m_scrambler) != name)
            continue;
        bool stillNamed = true;
        base::Status s = m_file.update(static_cast<int>(i), [&](StudentRecord& record) {
            // Checked again under the lock: the record may have changed since.
            if (record.text(StudentField::StudentName, m_scrambler) != name) {
                stillNamed = false;
                return base::Status::failure("changed");
            }
            return change(record);
        });
        if (!stillNamed)
            continue;
        if (!s)
            return base::Result<int>(s.error());
        ++changed;
    }
    return changed;
}

base::Result<int> StudentAdmin::setState(std::string_view name, std::string_view state) const
{
    if (!isState(state))
        return base::Result<int>::failure("Unknown state " + std::string(state) + " (PERMIT, DENY, ONLINE or DONE)");
    if (name.empty())
        return base::Result<int>::failure("The name is empty");
    return changeNamed(name, [&](StudentRecord& record) {
        return record.setText(StudentField::StudentState, state, m_scrambler);
    });
}

base::Result<int> StudentAdmin::remove(std::string_view name) const
{
    if (name.empty())
        return base::Result<int>::failure("The name is empty");
    return changeNamed(name, [&](StudentRecord& record) {
        StudentRecord blank;
        record = blank;
        base::Status s = record.setText(StudentField::StudentName, "", m_scrambler);
        if (s)
            s = record.setText(StudentField::StudentPassword, "", m_scrambler);
        if (s)
            s = record.setText(StudentField::ProgressText, "", m_scrambler);
        if (s)
            s = record.setText(StudentField::StudentState, "", m_scrambler);
        return s;
    });
}

}
