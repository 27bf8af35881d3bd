// The memory of a build without SQLite: there is none to open.
#include "memory_store.h"

namespace parlex::memory {

bool MemoryAvailable() { return false; }

std::unique_ptr<MemoryStore> OpenSqliteMemory(const std::string&, IoResult& error) {
    error = IoResult::Failure("the translation memory is not available on this platform");
    return nullptr;
}

}  // namespace parlex::memory
