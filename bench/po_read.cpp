// parlex-po-read FILE: reads a PO file whole with libgettextpo's po_file_read and frees it,
// nothing more; the benchmark's yardstick for a PO import, which that library bounds. Exits
// with 1 when the library finds a problem or cannot read the file.

#include <gettext-po.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

bool problem = false;

void OnProblem(int severity, po_message_t, const char*, std::size_t, std::size_t, int, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    problem = true;
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        std::fprintf(stderr, "parlex-po-read: %s\n", text ? text : "unreadable");
        std::exit(1);
    }
}

void OnProblemPair(int severity, po_message_t message, const char* filename, std::size_t lineno, std::size_t column,
                   int multiline, const char* text, po_message_t, const char*, std::size_t, std::size_t, int,
                   const char*) {
    OnProblem(severity, message, filename, lineno, column, multiline, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: parlex-po-read FILE\n", stderr);
        return 2;
    }
    static const po_xerror_handler handler = {OnProblem, OnProblemPair};
    const po_file_t file = po_file_read(argv[1], &handler);
    if (!file) {
        std::fprintf(stderr, "parlex-po-read: cannot read %s\n", argv[1]);
        return 1;
    }
    po_file_free(file);
    return problem ? 1 : 0;
}
