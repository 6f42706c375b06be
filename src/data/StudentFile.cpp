#include "data/StudentFile.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::data {

namespace {

constexpr off_t kRecordSize = static_cast<off_t>(StudentRecord::kSize);

std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// One open descriptor of the student file; closing it drops its locks.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits for a lock of [start, start + length) (length 0: to the end, however
// far the file grows).
bool lockRange(int fd, short type, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    while (::fcntl(fd, F_SETLKW, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool readExactly(int fd, char* buffer, std::size_t size, off_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool writeExactly(int fd, const char* buffer, std::size_t size, off_t offset)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t put = ::pwrite(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return ::fsync(fd) == 0;
}

std::string stateOf(const StudentRecord& record, const Scrambler& scrambler)
{
    return record.text(StudentField::StudentState, scrambler);
}

// A number with at most `decimals` decimals, halves to even, no trailing zeros.
std::string withDecimals(double value, int decimals)
{
    return base::numberToText(base::roundHalfEven(value, decimals));
}

}

StudentFile::StudentFile(std::string_view folder, const Scrambler& scrambler)
    : m_path(base::localPath(base::joinPath(folder, kStudentFileName)).string())
    , m_scrambler(scrambler)
{
}

base::Result<int> StudentFile::openFile(bool forWriting) const
{
    // Opening creates a missing file: that creation is a change of its own.
    if (::access(m_path.c_str(), F_OK) != 0) {
        if (base::Status allowed = base::beginFileChange(m_path); !allowed)
            return base::Result<int>(allowed.error());
    }
    int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && !forWriting && (errno == EACCES || errno == EROFS))
        fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return base::Result<int>::failure(systemError("Cannot open " + m_path));
    return fd;
}

base::Result<std::vector<StudentRecord>> StudentFile::readAll() const
{
    using R = base::Result<std::vector<StudentRecord>>;
    auto fd = openFile(false);
    if (!fd)
        return R(fd.error());
    Descriptor file(fd.value());
    if (!lockRange(file.get(), F_RDLCK, 0, 0))
        return R::failure(systemError("Cannot lock " + m_path));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return R::failure(systemError("Cannot read " + m_path));
    const off_t count = info.st_size / kRecordSize;
    std::string bytes(static_cast<std::size_t>(count * kRecordSize), '\0');
    if (!bytes.empty() && !readExactly(file.get(), bytes.data(), bytes.size(), 0))
        return R::failure(systemError("Cannot read " + m_path));
    std::vector<StudentRecord> records(static_cast<std::size_t>(count));
    for (off_t i = 0; i < count; ++i)
        (void)records[static_cast<std::size_t>(i)].setBytes(
            std::string_view(bytes).substr(static_cast<std::size_t>(i * kRecordSize), StudentRecord::kSize));
    return records;
}

base::Result<std::vector<StudentEntry>> StudentFile::entries() const
{
    auto records = readAll();
    if (!records)
        return base::Result<std::vector<StudentEntry>>(records.error());
    std::vector<StudentEntry> list;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const StudentRecord& r = (*records)[i];
        list.push_back({ static_cast<int>(i), r.text(StudentField::StudentName, m_scrambler),
                         r.text(StudentField::StudentPassword, m_scrambler),
                         r.text(StudentField::ProgressText, m_scrambler), stateOf(r, m_scrambler) });
    }
    return list;
}

bool StudentFile::matches(const StudentRecord& record, const StudentLogin& login) const
{
    return record.text(StudentField::StudentName, m_scrambler) == login.name
        && record.text(StudentField::StudentPassword, m_scrambler) == login.password;
}

std::optional<int> StudentFile::findLast(std::span<const StudentRecord> records, const StudentLogin& login) const
{
    for (std::size_t i = records.size(); i-- > 0;) {
        if (matches(records[i], login))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

base::Status StudentFile::update(int index, const Change& change) const
{
    if (index < 0)
        return base::Status::failure("No record " + std::to_string(index + 1) + " in " + m_path);
    auto fd = openFile(true);
    if (!fd)
        return fd.status();
    Descriptor file(fd.value());
    const off_t offset = static_cast<off_t>(index) * kRecordSize;
    if (!lockRange(file.get(), F_WRLCK, offset, kRecordSize))
        return base::Status::failure(systemError("Cannot lock " + m_path));
    std::string bytes(StudentRecord::kSize, '\0');
    if (!readExactly(file.get(), bytes.data(), bytes.size(), offset))
        return base::Status::failure("No record " + std::to_string(index + 1) + " in " + m_path);
    StudentRecord record;
    (void)record.setBytes(bytes);
    base::Status changed = change(record);
    if (!changed)
        return changed;
    if (base::Status allowed = base::beginFileChange(m_path); !allowed)
        return allowed;
    if (!writeExactly(file.get(), record.bytes().data(), record.bytes().size(), offset))
        return base::Status::failure(systemError("Cannot write " + m_path));
    return {};
}

base::Status StudentFile::updateStudent(const StudentLogin& login, const Change& change, int known) const
{
    // A record that stops matching between the lookup and the lock (the
    // administrator removed or renamed it) sends the lookup round again.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto records = readAll();
        if (!records)
            return records.status();
        // The record that logged on stays the student's while it matches: a
        // later record of the same name and password in a state the login
        // passed over must not take the progress and the result.
        std::optional<int> index;
        if (known >= 0 && known < static_cast<int>(records->size()) && matches((*records)[known], login))
            index = known;
        else
            index = findLast(records.value(), login);
        if (!index)
            return base::Status::failure("No student record matches the login", kStudentNotFound);
        bool moved = false;
        base::Status status = update(*index, [&](StudentRecord& record) {
            if (!matches(record, login)) {
                moved = true;
                return base::Status::failure("The student record changed");
            }
            return change(record);
        });
        if (!moved)
            return status;
    }
    return base::Status::failure("The student record keeps changing");
}

base::Result<int> StudentFile::append(const StudentRecord& record) const
{
    auto fd = openFile(true);
    if (!fd)
        return base::Result<int>(fd.error());
    Descriptor file(fd.value());
    if (!lockRange(file.get(), F_WRLCK, 0, 0))
        return base::Result<int>::failure(systemError("Cannot lock " + m_path));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return base::Result<int>::failure(systemError("Cannot read " + m_path));
    // A trailing part of a record is kept; the new record starts after it.
    const off_t index = (info.st_size + kRecordSize - 1) / kRecordSize;
    if (base::Status allowed = base::beginFileChange(m_path); !allowed)
        return base::Result<int>(allowed.error());
    if (!writeExactly(file.get(), record.bytes().data(), record.bytes().size(), index * kRecordSize)) {
        base::Result<int> failed = base::Result<int>::failure(systemError("Cannot write " + m_path));
        // A record written in part (a full disk) is taken back: the file stays
        // as it was, whole records that every reader takes as they are.
        (void)::ftruncate(file.get(), info.st_size);
        return failed;
    }
    return static_cast<int>(index);
}

LoginDecision decideLogin(std::span<const StudentRecord> records, const StudentLogin& login, const Scrambler& scrambler)
{
    LoginDecision decision;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StudentRecord& r = records[i];
        if (r.text(StudentField::StudentName, scrambler) != login.name
            || r.text(StudentField::StudentPassword, scrambler) != login.password)
            continue;
        const std::string state = stateOf(r, scrambler);
        if (state == kStatePermit) {
            decision.candidate = static_cast<int>(i);
        } else if (state == kStateDeny) {
            decision.candidate.reset();
            decision.message = kDeniedMessage;
        } else if (state == kStateDone) {
            decision.candidate.reset();
            decision.message = kAlreadyTakenMessage;
        } else if (state == kStateOnline) {
            decision.candidate.reset();
            decision.message = kAlreadyOnlineMessage;
        }
    }
    if (decision.candidate)
        decision.message.clear();
    else if (decision.message.empty())
        decision.message = kUnrecognizedMessage;
    return decision;
}

base::Result<LoginOutcome> StudentFile::logIn(const StudentLogin& login) const
{
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto records = readAll();
        if (!records)
            return base::Result<LoginOutcome>(records.error());
        LoginDecision decision = decideLogin(records.value(), login, m_scrambler);
        if (!decision.candidate)
            return LoginOutcome { false, -1, decision.message };
        // Another client or the administrator may have changed the candidate
        // since it was read: it logs on only if it is still this student's
        // and still PERMIT; otherwise the decision is taken again.
        bool changed = false;
        base::Status written = update(*decision.candidate, [&](StudentRecord& record) {
            if (!matches(record, login) || stateOf(record, m_scrambler) != kStatePermit) {
                changed = true;
                return base::Status::failure("The student record changed");
            }
            base::Status s = record.setText(StudentField::StudentState, kStateOnline, m_scrambler);
            if (s)
                s = record.setText(StudentField::ProgressText, "q-1", m_scrambler);
            return s;
        });
        if (changed)
            continue;
        if (!written)
            return base::Result<LoginOutcome>(written.error());
        return LoginOutcome { true, *decision.candidate, {} };
    }
    return base::Result<LoginOutcome>::failure("The student file keeps changing; please try again.");
}

base::Result<LoginOutcome> StudentFile::continueLogIn(const StudentLogin& login) const
{
    auto records = readAll();
    if (!records)
        return base::Result<LoginOutcome>(records.error());
    std::optional<int> last = findLast(records.value(), login);
    if (!last || stateOf(records.value()[static_cast<std::size_t>(*last)], m_scrambler) != kStateOnline)
        return LoginOutcome { false, -1, decideLogin(records.value(), login, m_scrambler).message };
    // Checked again under the lock: the administrator may have ended the test since.
    bool online = false;
    base::Status checked = update(*last, [&](StudentRecord& record) {
        online = matches(record, login) && stateOf(record, m_scrambler) == kStateOnline;
        return online ? base::Status() : base::Status::failure("The student record changed");
    });
    if (!online) {
        auto again = readAll();
        if (!again)
            return base::Result<LoginOutcome>(again.error());
        return LoginOutcome { false, -1, decideLogin(again.value(), login, m_scrambler).message };
    }
    if (!checked)
        return base::Result<LoginOutcome>(checked.error());
    return LoginOutcome { true, *last, {} };
}

base::Result<std::string> StudentFile::reportProgress(const StudentLogin& login, std::string_view progress,
                                                      int known) const
{
    std::string state;
    base::Status written = updateStudent(login, [&](StudentRecord& record) {
        state = stateOf(record, m_scrambler);
        return record.setText(StudentField::ProgressText, progress, m_scrambler);
    }, known);
    if (!written)
        return base::Result<std::string>(written.error());
    return state;
}

base::Status StudentFile::finish(const StudentLogin& login, double score, int known) const
{
    const std::string progress = scoreProgressText(score);
    return updateStudent(login, [&](StudentRecord& record) {
        base::Status s = record.setText(StudentField::ProgressText, progress, m_scrambler);
        if (s)
            s = record.setText(StudentField::StudentState, kStateDone, m_scrambler);
        return s;
    }, known);
}

std::string scoreProgressText(double score)
{
    constexpr std::size_t kRoom = kProgressLimit - 2;
    if (!std::isfinite(score))
        score = 0;
    for (int decimals = 2; decimals >= 0; --decimals) {
        std::string text = withDecimals(score, decimals);
        if (text == "-0")
            text = "0";
        if (text.size() <= kRoom)
            return "S-" + text;
    }
    return score < 0 ? "S--9999" : "S-99999";
}

}
