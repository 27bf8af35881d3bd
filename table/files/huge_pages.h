#pragma once
// Internal to the engine: the hint that backs big fresh buffers with 2 MiB pages.
//
// A million-entry table fills hundreds of megabytes of fresh memory, and faulting it in 4 KiB
// pages costs about as much as the parsing. Linux backs memory with huge pages only where asked
// (transparent huge pages in "madvise" mode, Debian's default), and only for pages not touched
// yet, so a buffer is advised right after its allocation and before it is written. The
// table's rows and the key indexes are advised (parlex-bench's read, merge and write figures).

#include <cstddef>
#include <string>
#include <string_view>

namespace parlex::detail {

// Asks that the whole 2 MiB pages within [data, data + bytes) be huge pages. Only a hint: it
// changes no byte, and where the system does not take it nothing happens.
void AdviseHugePages(const void* data, std::size_t bytes);

// A copy of `bytes` in a buffer advised before it is written, for copies of whole files that
// a large table's preparation makes.
std::string AdvisedCopy(std::string_view bytes);

}  // namespace parlex::detail
