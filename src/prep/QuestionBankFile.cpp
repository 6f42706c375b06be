#include "prep/QuestionBankFile.h"

#include "data/QuestionFile.h"
#include "data/TestFolder.h"

#include <fmt/format.h>

namespace kv::prep {

using data::QuestionRecord;

base::Result<std::vector<QuestionRecord>> QuestionBankFile::readAll(std::string_view path)
{
    data::QuestionFile file { std::string(path) };
    if (!file.exists())
        return base::Result<std::vector<QuestionRecord>>::failure(fmt::format("{} does not exist", path));
    return file.readAll();
}

base::Status QuestionBankFile::writeAll(std::string_view path, const std::vector<QuestionRecord>& records)
{
    return data::QuestionFile(std::string(path)).writeAll(records);
}

std::string QuestionBankFile::resolveText(std::string_view folder, const data::Scrambler& scrambler,
                                          std::string_view storedText)
{
    return data::TestFolder(folder, scrambler).resolveText(storedText, data::TextKind::QuestionText);
}

}
