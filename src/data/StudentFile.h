#pragma once

// The student file "student.dat" of a network test: StudentRecord after
// StudentRecord (222 bytes each), shared by every client of the test and the
// administrator's tool at the same time.
//
// Every read-modify-write of a record holds a POSIX write lock on that
// record's bytes while it reads the record and writes it back whole, so two
// writers of one record never lose each other's change; reading every record
// holds a shared lock on the whole file, so no reader sees half a record.
// The locks live on the one descriptor each operation opens and closes (a
// process that closed any other descriptor of the file would lose its locks).

#include "base/Result.h"
#include "data/StudentRecord.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::data {

class Scrambler;

inline constexpr const char* kStudentFileName = "student.dat";

inline constexpr const char* kStatePermit = "PERMIT";
inline constexpr const char* kStateDeny = "DENY";
inline constexpr const char* kStateOnline = "ONLINE";
inline constexpr const char* kStateDone = "DONE";

// Error code of a lookup that found no record with the login's name and password.
inline constexpr int kStudentNotFound = 404;

// The most plain characters that the 10-byte progress field holds scrambled.
inline constexpr std::size_t kProgressLimit = 7;

// The login values: the name and password exactly as typed.
struct StudentLogin {
    std::string name;
    std::string password;
};

// What a login attempt came to: accepted (the record is ONLINE now) or the
// refusal's message for the "Access Denied" box.
struct LoginOutcome {
    bool accepted { false };
    int record { -1 };  // 0-based index of the record that logged on
    std::string message;
};

// The texts of one record, as the administrator's listing shows them.
struct StudentEntry {
    int record { 0 };  // 0-based
    std::string name;
    std::string password;
    std::string progress;
    std::string state;
};

class StudentFile {
public:
    StudentFile(std::string_view folder, const Scrambler& scrambler);

    const std::string& path() const { return m_path; }

    // Every whole record (a missing file is created empty first, as the
    // client's open does). A trailing part of a record is ignored.
    base::Result<std::vector<StudentRecord>> readAll() const;
    base::Result<std::vector<StudentEntry>> entries() const;

    bool matches(const StudentRecord& record, const StudentLogin& login) const;
    // The 0-based index of the last record whose name and password equal the login's.
    std::optional<int> findLast(std::span<const StudentRecord> records, const StudentLogin& login) const;

    using Change = std::function<base::Status(StudentRecord&)>;
    // Locked read-modify-write of record `index`: nothing is written when the
    // record does not exist or `change` fails (its error is given back).
    base::Status update(int index, const Change& change) const;
    // The same on the student's record: `known` (the record the student
    // logged on with) while it still carries the login's name and password,
    // otherwise the last record that does. Checked again under the lock: when
    // the record changed meanwhile the lookup is repeated. An error with code
    // kStudentNotFound when no record matches.
    base::Status updateStudent(const StudentLogin& login, const Change& change, int known = -1) const;
    // Adds a record at the end of the file; gives its index.
    base::Result<int> append(const StudentRecord& record) const;

    // The login of the client: the last matching record decides (PERMIT makes
    // it the candidate, DENY, DONE and ONLINE refuse with their messages); the
    // candidate becomes ONLINE with progress "q-1". The candidate's state is
    // checked again under its lock, so of two clients logging on as the same
    // student at once only one gets in.
    base::Result<LoginOutcome> logIn(const StudentLogin& login) const;
    // The login of a student whose session on this client was interrupted
    // and is taken up again: accepted while the last matching record is
    // ONLINE, which stays as the last move left it; any other state refuses
    // as logIn does (DONE: the administrator ended the test meanwhile).
    base::Result<LoginOutcome> continueLogIn(const StudentLogin& login) const;
    // Writes `progress` into the student's record and gives the record's
    // state as it stands after the write.
    // `known` as for updateStudent.
    base::Result<std::string> reportProgress(const StudentLogin& login, std::string_view progress,
                                             int known = -1) const;
    // The end of the student's test: progress "S-" + score text, state DONE.
    base::Status finish(const StudentLogin& login, double score, int known = -1) const;

private:
    base::Result<int> openFile(bool forWriting) const;

    std::string m_path;
    const Scrambler& m_scrambler;
};

// The refusal texts of the login.
inline constexpr const char* kDeniedMessage = "The test administrator has denied you access to this test.";
inline constexpr const char* kAlreadyTakenMessage = "You have already taken this test.";
inline constexpr const char* kAlreadyOnlineMessage = "Student is already logged on.";
inline constexpr const char* kUnrecognizedMessage = "Unrecognized User/Password";

// Decides a login over the records as read: the candidate's index or the refusal message.
struct LoginDecision {
    std::optional<int> candidate;
    std::string message;
};
LoginDecision decideLogin(std::span<const StudentRecord> records, const StudentLogin& login, const Scrambler& scrambler);

// The score as the progress field keeps it: "S-" and the score with at most
// two decimals, fewer when needed so that the whole text fits the field's
// seven characters ("S-100", "S-87.25", "S--12.5"; halves to even); a score that no whole
// number of five characters holds is clamped to 99999 or -9999.
std::string scoreProgressText(double score);

}
