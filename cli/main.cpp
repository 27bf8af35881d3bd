// parlex-cli: the batch tool. Exit status 0 on success, 2 on any failure, which is told in
// one line on standard error, 1 when an import refuses translations; a run may tell lines
// there that do not make it fail.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "stdout_writer.h"

namespace {

constexpr int kFailureStatus = 2;
constexpr int kRefusedStatus = 1;

void Tell(const std::string& message) {
    // The engine puts the system's reason on a second line; here it joins the first.
    std::string line = "parlex-cli: " + message;
    for (std::size_t pos; (pos = line.find('\n')) != std::string::npos;) line.replace(pos, 1, ": ");
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Fail(const parlex::IoResult& result) {
    Tell(result.message());
    return kFailureStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe must show as a failed write, not end the process unreported.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    parlex::cli::Request request;
    if (parlex::IoResult parsed = parlex::cli::ParseArguments(args, request); !parsed.ok())
        return Fail(parsed);
    parlex::cli::StdoutWriter out;
    parlex::cli::Notices notices;
    const parlex::IoResult ran = parlex::cli::RunCommand(request, out, notices);
    for (const std::string& line : notices.lines) Tell(line);
    if (!ran.ok()) {
        Tell(ran.message());
        return notices.refused ? kRefusedStatus : kFailureStatus;
    }
    return 0;
}
