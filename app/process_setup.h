#pragma once
// What the process asks of its platform before anything else runs; one implementation for
// each platform, chosen by the build.

namespace parlex {

// POSIX: a file-size limit (ulimit -f) makes a save fail with EFBIG, reported, instead of
// ending the window. Windows: the window, a program without a console of its own, writes its
// --help, --version and refusals to the console of the shell that started it, if any, and
// Qt's regular expressions are interpreted (see the Windows implementation).
void PrepareProcess();

}  // namespace parlex
