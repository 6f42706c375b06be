#pragma once

// The client and the flashcard program prepare their sets with the same
// rules, apart from a few differences that hang on this value.

namespace kv::prep {

enum class PrepVariant {
    Client,     // the test client
    Flashcard,  // no "<MISSED ONLY>" rule, five choice arrangements, card texts in the count window
};

}
