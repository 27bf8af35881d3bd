/*
 * Sets one signal disposition process-wide, which child processes then inherit.
 */
#include "process_setup.h"

#include <csignal>

namespace parlex {

void PrepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace parlex
