#include "data/QuestionFile.h"
#include "data/QuestionFileReader.h"
#include "data/QuestionSetWriter.h"
#include "data/SessionJournal.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "FolderFixture.h"
#include "TempFolder.h"

using namespace kv;
using namespace kv::data;

// A pass over more records than one piece of the read holds: every record
// arrives whole, in order, with its number; errors stop the pass.
TEST(QuestionFile, OnePassHandsOverEveryRecordInOrder)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 300);
    QuestionFile file(dir.path() + "/kvqd.dat");
    ASSERT_TRUE(file.writeAll(bank).ok());

    int seen = 0;
    base::Status pass = file.forEachRecord(300, [&](int n, const QuestionRecord& record) {
        EXPECT_EQ(n, seen + 1);
        EXPECT_EQ(record.bytes(), bank[static_cast<std::size_t>(n - 1)].bytes()) << n;
        ++seen;
        return base::Status {};
    });
    EXPECT_TRUE(pass.ok()) << pass.message();
    EXPECT_EQ(seen, 300);

    seen = 0;
    base::Status stopped = file.forEachRecord(300, [&](int n, const QuestionRecord&) {
        ++seen;
        return n == 7 ? base::Status::failure("stop here") : base::Status {};
    });
    EXPECT_EQ(stopped.message(), "stop here");
    EXPECT_EQ(seen, 7);

    base::Status past = file.forEachRecord(301, [](int, const QuestionRecord&) { return base::Status {}; });
    EXPECT_FALSE(past.ok());
    EXPECT_TRUE(QuestionFile(dir.path() + "/missing.dat").forEachRecord(1, [](int, const QuestionRecord&) {
        return base::Status {};
    }).message().find("missing.dat") != std::string::npos);
}

// Records read through one open file, in order (read ahead), out of order
// and again, are the records written; a number outside the file is an error.
TEST(QuestionFileReader, ReadsAnyRecordInAnyOrder)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 150);
    const std::string path = dir.path() + "/kvqd.dat";
    ASSERT_TRUE(QuestionFile(path).writeAll(bank).ok());
    putFile(dir.path() + "/short.dat", bank[0].bytes() + "tail");

    QuestionFileReader reader(path);
    ASSERT_TRUE(reader.open().ok());
    ASSERT_EQ(reader.count(), 150);
    std::vector<int> order;
    for (int n = 1; n <= 150; ++n)
        order.push_back(n);
    for (int n : { 149, 3, 3, 70, 71, 72, 150, 1 })
        order.push_back(n);
    for (int n : order) {
        base::Status status;
        const QuestionRecord* record = reader.read(n, status);
        ASSERT_NE(record, nullptr) << n << ": " << status.message();
        EXPECT_EQ(record->bytes(), bank[static_cast<std::size_t>(n - 1)].bytes()) << n;
    }
    for (int n : { 0, 151 }) {
        base::Status status;
        EXPECT_EQ(reader.read(n, status), nullptr) << n;
        EXPECT_FALSE(status.ok());
        QuestionRecord into;
        EXPECT_FALSE(reader.readInto(n, into).ok()) << n;
    }
    // A record read into one of the caller's, whatever the reader holds.
    for (int n : { 150, 1, 65 }) {
        QuestionRecord into;
        ASSERT_TRUE(reader.readInto(n, into).ok()) << n;
        EXPECT_EQ(into.bytes(), bank[static_cast<std::size_t>(n - 1)].bytes()) << n;
    }

    QuestionFileReader partial(dir.path() + "/short.dat");
    ASSERT_TRUE(partial.open().ok());
    EXPECT_EQ(partial.count(), 1);  // the bytes after the last whole record are not a record
    EXPECT_FALSE(QuestionFileReader(dir.path() + "/gone/kvqd.dat").open().ok());
}

// A set written through many batches is the records in order, its identity
// what the file gives when read again; a writer dropped half-way (batches
// already written) leaves the old file as it was and no temporary file.
TEST(QuestionSetWriter, WritesTheRecordsInOrderOrNothing)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 300);
    const std::string path = dir.path() + "/ToUse.dat";
    for (std::size_t count : { std::size_t(0), std::size_t(1), std::size_t(64), std::size_t(300) }) {
        SCOPED_TRACE(count);
        QuestionSetWriter out(path);
        ASSERT_TRUE(out.begin().ok());
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(out.next().setBytes(bank[count - 1 - i].bytes()).ok());
        ASSERT_TRUE(out.commit().ok());
        std::vector<QuestionRecord> expected(bank.rbegin() + static_cast<std::ptrdiff_t>(bank.size() - count), bank.rend());
        EXPECT_TRUE(fileBytes(path) == bytesOf(expected));
        auto fromFile = SessionJournal::identify(path);
        ASSERT_TRUE(fromFile.ok());
        EXPECT_EQ(out.id(), *fromFile);
    }

    const std::string before = fileBytes(path);
    {
        QuestionSetWriter dropped(path);
        ASSERT_TRUE(dropped.begin().ok());
        for (int i = 0; i < 290; ++i)
            ASSERT_TRUE(dropped.next().setBytes(bank[static_cast<std::size_t>(i % 7)].bytes()).ok());
    }
    EXPECT_TRUE(fileBytes(path) == before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "ToUse.dat");
        ++files;
    }
    EXPECT_EQ(files, 1);
}
