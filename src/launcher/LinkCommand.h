#pragma once

// The command strings that the launcher window's clickable elements carry
// (their Tag, else their caption). "%DEPFOLDER%\" stands for the package's
// "dep" folder; "|" separates pieces that run in order. A piece in angle
// brackets is one of the built-in commands (case ignored; unknown ones do
// nothing); any other piece is a document, program or address to open.

#include <string>
#include <string_view>
#include <vector>

namespace kv::launcher {

enum class LinkAction {
    Open,  // the piece is handed to the shell
    Close,
    Options,
    Categories,
    ViewScore,
    DeleteScore,
    About,
    LaunchLearningMode,
    LaunchCertificationMode,
    LaunchFlashcardMode,
    Nothing,  // an unknown command in angle brackets
};

struct LinkPiece {
    LinkAction action { LinkAction::Nothing };
    std::string text;  // the piece, trimmed
    bool operator==(const LinkPiece&) const = default;
};

class LinkCommand {
public:
    // The pieces of `command` (already trimmed by the caller or not), with
    // "%DEPFOLDER%\" (or "%DEPFOLDER%/") replaced by `depFolder`, which ends
    // with a separator. Empty pieces are left out.
    static std::vector<LinkPiece> parse(std::string_view command, std::string_view depFolder);
    static LinkAction actionOf(std::string_view piece);
};

}
