#pragma once
// The two file formats translation tools exchange with parlex, told by a file's extension.

#include <optional>
#include <string_view>

namespace parlex::exchange {

enum class ExchangeFormat { Po, Xliff };

// ".po" and ".pot" give PO, ".xlf" and ".xliff" XLIFF 1.2 (ASCII letter case ignored); any other
// name gives nothing. Only the last path component's extension counts.
std::optional<ExchangeFormat> FormatForPath(std::string_view path);

}  // namespace parlex::exchange
