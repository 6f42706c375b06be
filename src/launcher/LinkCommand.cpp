#include "launcher/LinkCommand.h"

#include "base/Vb.h"

#include <array>
#include <utility>

namespace kv::launcher {

namespace {

constexpr std::array<std::pair<const char*, LinkAction>, 9> kCommands { {
    { "<CLOSE>", LinkAction::Close },
    { "<OPTIONS>", LinkAction::Options },
    { "<CATEGORIES>", LinkAction::Categories },
    { "<VIEW SCORE>", LinkAction::ViewScore },
    { "<DELETE SCORE>", LinkAction::DeleteScore },
    { "<ABOUT>", LinkAction::About },
    { "<LAUNCH LEARNING MODE>", LinkAction::LaunchLearningMode },
    { "<LAUNCH CERTIFICATION MODE>", LinkAction::LaunchCertificationMode },
    { "<LAUNCH FLASHCARD MODE>", LinkAction::LaunchFlashcardMode },
} };

}

LinkAction LinkCommand::actionOf(std::string_view piece)
{
    if (piece.empty() || piece.front() != '<')
        return LinkAction::Open;
    std::string upper = base::upperCase(piece);
    for (const auto& [name, action] : kCommands)
        if (upper == name)
            return action;
    return LinkAction::Nothing;
}

std::vector<LinkPiece> LinkCommand::parse(std::string_view command, std::string_view depFolder)
{
    std::string text = base::replaceAll(command, "%DEPFOLDER%\\", depFolder);
    text = base::replaceAll(text, "%DEPFOLDER%/", depFolder);
    std::vector<LinkPiece> pieces;
    std::size_t at = 0;
    while (true) {
        std::size_t bar = text.find('|', at);
        std::string piece = base::trimSpaces(std::string_view(text).substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (!piece.empty()) {
            LinkAction action = actionOf(piece);
            pieces.push_back({ action, std::move(piece) });
        }
        if (bar == std::string::npos)
            break;
        at = bar + 1;
    }
    return pieces;
}

}
