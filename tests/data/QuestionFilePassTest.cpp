#include "data/QuestionFile.h"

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
