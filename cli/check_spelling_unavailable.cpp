#include "check_spelling.h"

// The build without Hunspell (the Windows one): --spelling fails the run, nothing else changes.

namespace parlex::cli {

struct CheckSpelling::State {};

CheckSpelling::CheckSpelling() = default;
CheckSpelling::~CheckSpelling() = default;

bool CheckSpelling::On() const { return false; }

IoResult CheckSpelling::SetUp(const Request& request, const std::string&, const CheckedPair&, std::size_t) {
    if (!request.spelling) return {};
    return IoResult::Failure("--spelling is not available on Windows");
}

MoreRowChecks CheckSpelling::RowChecks(const TranslationTable&) { return nullptr; }

}  // namespace parlex::cli
