#include "process_setup.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <windows.h>

namespace parlex {

namespace {

bool LeadsSomewhere(DWORD which)
{
    return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void PrepareProcess()
{
    // The file dialogs match every name they list against each of the MIME database's globs,
    // one regular expression apiece. With PCRE2's JIT each of those is compiled to machine code
    // in memory of its own, made executable and freed again; under Wine that keeps a dialog on
    // a folder of a few hundred files busy so long that it looks hung. Interpreted, they list
    // it at once.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
    // Handles that lead to a file, a pipe or a terminal already are kept as they are.
    if (LeadsSomewhere(STD_OUTPUT_HANDLE) && LeadsSomewhere(STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!LeadsSomewhere(STD_OUTPUT_HANDLE))
        (void)std::freopen("CONOUT$", "w", stdout);
    if (!LeadsSomewhere(STD_ERROR_HANDLE))
        (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace parlex
