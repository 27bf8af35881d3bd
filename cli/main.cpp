// parlex-cli: the batch tool. Exit status 0 on success, 2 on any failure, which is told in
// one line on standard error, 1 when an import refuses translations or when check or changed
// find what fails them; a run may tell lines there that do not make it fail.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <malloc.h>
#endif

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "arguments.h"
#include "check_commands.h"
#include "commands.h"
#include "parallel.h"
#include "save_backup.h"
#include "stdout_writer.h"

namespace {

constexpr int kFailureStatus = 2;
constexpr int kRefusedStatus = 1;
constexpr int kFoundStatus = 1;

// One line whatever the text holds: a line feed in a reason joins the rest as ": " does.
void Tell(const std::string& line) {
    std::string text = "parlex-cli: " + line;
    for (std::size_t pos; (pos = text.find('\n')) != std::string::npos;) text.replace(pos, 1, ": ");
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// The failure's reason joins its first line.
void Tell(const parlex::IoResult& result) {
    Tell(result.reason().empty() ? result.what() : result.what() + ": " + result.reason());
}

int Fail(const parlex::IoResult& result) {
    Tell(result);
    return kFailureStatus;
}

int Run(const std::vector<std::string>& args) {
    parlex::cli::Request request;
    if (parlex::IoResult parsed = parlex::cli::ParseArguments(args, request); !parsed.ok())
        return Fail(parsed);
    if (request.jobs) parlex::ChooseWorkerCount(*request.jobs);
    parlex::cli::StdoutWriter out;
    parlex::cli::Notices notices;
    bool found = false;
    const parlex::IoResult ran = parlex::cli::IsCheckCommand(request.command)
                                     ? parlex::cli::RunCheckCommand(request, out, notices, found)
                                     : parlex::cli::RunCommand(request, out, notices);
    // Mends come first: each was made by a read, before anything else of the run.
    for (const parlex::MendNotice& mend : parlex::TakeMendNotices()) Tell(parlex::MendMessage(mend));
    for (const std::string& line : notices.lines) Tell(line);
    if (!ran.ok()) {
        Tell(ran);
        return notices.refused ? kRefusedStatus : kFailureStatus;
    }
    return found ? kFoundStatus : 0;
}

// Whatever the engine throws ends the run as any failure does: one line, exit status 2.
// Every file is written whole or not at all, so leaving here loses nothing.
int RunCatching(const std::vector<std::string>& args) {
    try {
        return Run(args);
    } catch (const std::bad_alloc&) {
        static constexpr char kOutOfMemory[] = "parlex-cli: out of memory\n";
        std::fwrite(kOutOfMemory, 1, sizeof kOutOfMemory - 1, stderr);
    } catch (const std::exception& error) {
        Tell(std::string("failed: ") + error.what());
    } catch (...) {
        Tell("failed for an unknown reason");
    }
    return kFailureStatus;
}

}  // namespace

#ifdef _WIN32

// The arguments as Windows has them, UTF-16, in UTF-8 as everywhere else; the standard streams
// binary, so that the bytes written are the bytes given, no CR added before a line feed.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        if (size > 0) ::WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
        arg.pop_back();  // the terminating zero
        args.push_back(std::move(arg));
    }
    for (FILE* stream : {stdin, stdout, stderr}) (void)::_setmode(::_fileno(stream), _O_BINARY);
    return RunCatching(args);
}

#else

int main(int argc, char** argv) {
    // A closed pipe must show as a failed write, not end the process unreported.
    std::signal(SIGPIPE, SIG_IGN);
    // Nor may a file-size limit (ulimit -f): the write then fails with EFBIG, and the save
    // reports it and leaves the file as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    // A run is short and its big buffers come and go (rounds of texts, runs of units): from
    // the heap they are used again, where malloc's own mappings were unmapped and mapped
    // afresh, each new page cleared by the system (parlex-bench's sync and exchange figures
    // show what it saves; peak memory stays as it was).
    ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
    return RunCatching(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

#endif
