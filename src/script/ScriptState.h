#pragma once

// The interpreter's own state for the whole run: variables, e-mail
// settings, the question index of the "$Q." names and the flags that the
// handlers and statements share.

#include "script/ScriptSettings.h"
#include "script/ScriptStores.h"
#include "script/VariableStore.h"

namespace kv::script {

inline constexpr int kCurrentQuestion = 9999;

struct ScriptState {
    VariableStore variables;
    // The session store, the form store and the data source.
    ScriptStores stores;
    EmailSettings email;
    int questionIndex { kCurrentQuestion };
    // 0: none, 1: go to the next question, 2: go to the previous one.
    int navigationRequest { 0 };
    // True while the running lines come from the question script table.
    bool questionScriptMode { false };
    // "setformelement(" is served only while "onshowhtmldocument" runs.
    bool inHtmlDocumentHandler { false };
};

}
