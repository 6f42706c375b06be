#include "dialogs/DialogSettings.h"

namespace kv::dialogs {

DialogHooks& DialogSettings::scriptHooks()
{
    static DialogHooks none;
    return hooks ? *hooks : none;
}

}
