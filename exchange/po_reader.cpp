// PO files through gettext's own reader, libgettextpo: the syntax as gettext's tools write and
// read it (wrapped strings, flags, obsolete entries, comments, domains), checked as msgfmt
// checks it. The library leaves the strings in the charset the header names; they are
// converted here.

#include <gettext-po.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "charset_converter.h"
#include "translation_units.h"

namespace parlex::exchange {
namespace {

// The first problem the library told of. Its handlers are plain functions without a context
// argument, hence the one reading under way is reached through `current`.
struct ReadProblems {
    std::size_t line = 0;
    std::string message;
    bool any = false;
    std::jmp_buf fatal;
};
ReadProblems* current = nullptr;

void Record(std::size_t lineno, const char* text) {
    if (current->any) return;
    current->any = true;
    current->line = lineno == static_cast<std::size_t>(-1) ? 0 : lineno;
    current->message = text ? text : "unreadable";
    if (const std::size_t lf = current->message.find('\n'); lf != std::string::npos) current->message.resize(lf);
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

IoResult Malformed(const std::string& path, std::size_t line, const std::string& what) {
    return IoResult::Failure(path + (line ? ":" + std::to_string(line) : std::string()) + ": " + what);
}

IoResult Unreadable(const std::string& path, int error) {
    return IoResult::Failure("cannot read " + path + "\n" + std::strerror(error));
}

// The charset a domain's header names; UTF-8 when there is none or only the template's
// placeholder "CHARSET".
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

}  // namespace

IoResult ReadPoUnits(const std::string& path, TranslationUnits& out, std::size_t* errorLine) {
    // The library would take a folder for a fatal error; the usual message is clearer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Unreadable(path, errno);
    if (S_ISDIR(info.st_mode)) return Unreadable(path, EISDIR);

    ReadProblems problems;
    errno = 0;
    const po_file_t file = ReadWithin(path.c_str(), problems);
    current = nullptr;
    if (!file && !problems.any) return Unreadable(path, errno != 0 ? errno : EIO);
    const std::shared_ptr<const void> held(file, [](const void* f) {
        if (f) po_file_free(static_cast<po_file_t>(const_cast<void*>(f)));
    });
    if (problems.any) {
        if (errorLine) *errorLine = problems.line;
        return Malformed(path, problems.line, problems.message);
    }
    out.Hold(held);

    std::string converted;
    for (const char* const* domain = po_file_domains(file); *domain; ++domain) {
        const std::string charset = HeaderCharset(po_file_domain_header(file, *domain));
        const CharsetConverter converter(charset, "UTF-8");
        if (!converter.ok()) return Malformed(path, 0, "the header names the charset \"" + charset + "\", which is not known");
        auto text = [&](const char* bytes) -> std::optional<std::string_view> {
            if (converter.passesThrough()) return std::string_view(bytes);
            if (!converter.Convert(bytes, converted)) return std::nullopt;
            return out.Keep(converted);
        };
        const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
            po_message_iterator(file, *domain), &po_message_iterator_free);
        while (const po_message_t message = po_next_message(messages.get())) {
            if (po_message_is_obsolete(message)) continue;
            const char* context = po_message_msgctxt(message);
            if (!context) {
                if (*po_message_msgid(message) != '\0') out.CountKeyless();  // else the header
                continue;
            }
            const std::optional<std::string_view> key = text(context);
            const std::optional<std::string_view> translation = text(po_message_msgstr(message));
            if (!key || !translation)
                return Malformed(path, 0, "the message with msgctxt \"" + std::string(context) + "\" is not valid " + charset);
            out.Add({*key, *translation, po_message_is_fuzzy(message) != 0});
        }
    }
    return {};
}

}  // namespace parlex::exchange
