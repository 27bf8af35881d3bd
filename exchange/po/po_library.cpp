#include "po_library.h"

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <string_view>

#include "po_charset.h"
#include "utf8.h"

namespace parlex::exchange {
namespace {

// The first problem the library told of. Its handlers are plain functions without a context
// argument, hence the one reading under way is reached through `current`.
struct ReadProblems {
    PoLibraryRead* read = nullptr;
    std::jmp_buf fatal;
};
ReadProblems* current = nullptr;

void Record(std::size_t lineno, const char* text) {
    PoLibraryRead& read = *current->read;
    if (read.malformed) return;
    read.malformed = true;
    read.line = lineno == static_cast<std::size_t>(-1) ? 0 : lineno;
    read.message = text ? text : "unreadable";
    if (const std::size_t lf = read.message.find('\n'); lf != std::string::npos) read.message.resize(lf);
}

void OnProblem(int severity, po_message_t, const char*, std::size_t lineno, std::size_t, int, const char* text) {
    if (severity == PO_SEVERITY_WARNING) return;
    Record(lineno, text);
    // The library requires that a handler not return from a fatal error. Only the library's
    // frames lie between here and the setjmp, so the jump skips no C++ destructor; what the
    // library held at that point (its open FILE among it) is lost.
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(current->fatal, 1);
}

void OnProblemPair(int severity, po_message_t message, const char* filename, std::size_t lineno,
                   std::size_t column, int multiline, const char* text, po_message_t, const char*,
                   std::size_t, std::size_t, int, const char*) {
    OnProblem(severity, message, filename, lineno, column, multiline, text);
}

// No objects with destructors in this frame: a fatal error jumps back into it.
po_file_t ReadWithin(const char* path, ReadProblems& problems) {
    static const po_xerror_handler handler = {OnProblem, OnProblemPair};
    current = &problems;
    if (setjmp(problems.fatal) != 0) return nullptr;
    return po_file_read(path, &handler);
}

IoResult Malformed(const std::string& path, const std::string& what) { return IoResult::Failure(path + ": " + what); }

}  // namespace

PoLibraryRead ReadWithPoLibrary(const char* path) {
    PoLibraryRead read;
    ReadProblems problems;
    problems.read = &read;
    errno = 0;
    const po_file_t file = ReadWithin(path, problems);
    current = nullptr;
    if (!file && !read.malformed) read.error = errno != 0 ? errno : EIO;
    read.held = std::shared_ptr<const void>(file, [](const void* f) {
        if (f) po_file_free(static_cast<po_file_t>(const_cast<void*>(f)));
    });
    return read;
}

std::string HeaderCharset(const char* header) {
    if (!header) return "UTF-8";
    std::unique_ptr<char, decltype(&std::free)> type(po_header_field(header, "Content-Type"), &std::free);
    if (!type) return "UTF-8";
    const std::string_view value = type.get();
    const std::size_t at = value.find("charset=");
    if (at == std::string_view::npos) return "UTF-8";
    std::string_view charset = value.substr(at + 8);
    charset = charset.substr(0, charset.find_first_of("; \t\n"));
    if (charset.empty() || charset == "CHARSET") return "UTF-8";
    return std::string(charset);
}

PoMessageRole RoleOf(po_message_t message, bool hasContext, bool emptyMsgid) {
    if (po_message_is_obsolete(message)) return PoMessageRole::None;
    if (hasContext) return PoMessageRole::Unit;
    return emptyMsgid ? PoMessageRole::None : PoMessageRole::Keyless;  // the header, or a message without a key
}

IoResult CollectPoUnits(po_file_t file, const std::string& path, TranslationUnits& out) {
    for (const char* const* domain = po_file_domains(file); *domain; ++domain) {
        // The reader converted the file to UTF-8 by its first header (po_charset.h); a later
        // domain's header naming another charset has nothing to read it with.
        const std::string charset = HeaderCharset(po_file_domain_header(file, *domain));
        if (!IsUtf8CharsetName(charset))
            return Malformed(path, "the header names the charset \"" + charset + "\", which is not known");
        const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
            po_message_iterator(file, *domain), &po_message_iterator_free);
        while (const po_message_t message = po_next_message(messages.get())) {
            const char* context = po_message_msgctxt(message);
            const PoMessageRole role = RoleOf(message, context != nullptr, *po_message_msgid(message) == '\0');
            if (role == PoMessageRole::Keyless) out.CountKeyless();
            if (role != PoMessageRole::Unit) continue;
            out.Add({context, po_message_msgstr(message), po_message_is_fuzzy(message) != 0});
        }
    }
    return {};
}

}  // namespace parlex::exchange
