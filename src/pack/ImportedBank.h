#pragma once

// A question bank read from another tool's format, in the terms of a test
// source: what `kvpack import` writes as YAML. Texts are UTF-8 here; the
// source writer stores them. What the reader could not carry over is kept as
// notes naming the question, so that nothing is dropped unseen.

#include <string>
#include <vector>

namespace kv::pack {

enum class ImportedKind {
    Choice,  // select the correct ones (several may be correct)
    Single,  // exactly one choice to select
    Typed,   // the student types the answer
};

struct ImportedChoice {
    std::string text;
    bool correct { false };
};

struct ImportedQuestion {
    std::string name;      // the source's name or title, for notes and comments
    int line { 0 };        // where it starts in the source (1-based; 0: unknown)
    ImportedKind kind { ImportedKind::Choice };
    std::string category;
    std::string text;
    std::vector<ImportedChoice> choices;  // choice kinds
    std::vector<std::string> keyLines;    // typed: the visible line first
    std::vector<std::string> hiddenKeyLines;  // typed: lines after #HIDDEN
    int partialCredit { 0 };              // 0: none, else the level 1..6
    std::string explanation;
    std::string exhibit;  // a picture file written beside the source
    std::string id;       // empty: numbered in order
    int weight { -1 };    // -1: the default weight
    bool shuffle { false };  // the choices may be shuffled
};

struct ImportedFile {
    std::string name;   // a plain file name, no folders
    std::string bytes;
};

struct ImportNote {
    std::string question;  // the question's name, or "" for the file as a whole
    int line { 0 };
    std::string text;
};

struct ImportedBank {
    std::vector<ImportedQuestion> questions;
    std::vector<ImportedFile> files;
    std::vector<ImportNote> notes;
};

// The partial-credit level whose share of the points (0.2, 0.33, 0.5, 0.66,
// 0.75, 1) is nearest to `share` (0 < share < 1); 0 for no share.
int partialCreditLevelFor(double share);

}
