#include "process_setup.h"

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
