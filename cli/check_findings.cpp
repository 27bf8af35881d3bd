/*
 * Turns findings into printable text and counts, and the counts into a summary and a verdict. A
 * FindingText gathers text as lines or JSON elements; FindingPrinter writes out each text and
 * empties it, while the counts stay for the end. Print calls must come between the printer's
 * construction, which opens the array, and End, which closes it.
 */
#include "check_findings.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace parlex::cli {

std::string CountsText(const FindingCounts& counts, bool spelt) {
    return std::to_string(counts.problems) + " problems, " + std::to_string(counts.untranslated) + " untranslated, " +
           std::to_string(counts.missing) + " missing" +
           (spelt ? ", " + std::to_string(counts.spelling) + " misspelt words" : "");
}

// The limit itself still passes: with a limit of 5, 3 untranslated and 2 missing pass, and one
// more fails. Without a limit those two counts never fail the check.
bool FailsCheck(const FindingCounts& counts, std::optional<std::size_t> maxUntranslated, bool spellingFails) {
    return counts.problems > 0 || (spellingFails && counts.spelling > 0) ||
           (maxUntranslated && counts.untranslated + counts.missing > *maxUntranslated);
}

// `keyPage_` doubles as the format switch: Add writes lines when it is null.
FindingText::FindingText(bool json, int keyCharset, std::string file)
    : keyPage_(json ? MakeCodePage(keyCharset) : nullptr), file_(std::move(file)) {}

void FindingText::Add(std::string_view key, int row, CheckKind kind, std::string_view detail,
                      std::span<const std::string_view> related) {
    if (kind == CheckKind::Untranslated) ++counts_.untranslated;
    else if (kind == CheckKind::Missing) ++counts_.missing;
    else if (kind == CheckKind::Spelling) ++counts_.spelling;
    else ++counts_.problems;
    if (!keyPage_) {
        if (!file_.empty()) text_.append(file_).append("\t");
        text_.append(key).append("\t").append(CheckName(kind)).append("\t").append(detail).append("\n");
        return;
    }
    nlohmann::ordered_json element;
    if (!file_.empty()) element["file"] = file_;
    element["key"] = keyPage_->DecodeToUtf8(key);
    element["check"] = CheckName(kind);
    element["detail"] = detail;
    element["row"] = row > 0 ? nlohmann::ordered_json(row) : nlohmann::ordered_json(nullptr);
    if (!related.empty()) {
        nlohmann::ordered_json& keys = element["related"] = nlohmann::ordered_json::array();
        for (const std::string_view other : related) keys.push_back(keyPage_->DecodeToUtf8(other));
    }
    // Each element carries its separator in front, so texts can be joined without knowing which
    // comes first. The replace handler substitutes invalid UTF-8, where dump would otherwise
    // throw.
    text_.append(",\n").append(element.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void FindingText::Take(FindingText& other) {
    text_.append(other.text_);
    other.text_.clear();
}

FindingPrinter::FindingPrinter(StdoutWriter& out, bool json) : out_(out), json_(json) {
    if (json_) out_.Write("[");
}

void FindingPrinter::Print(FindingText& text) {
    // An empty text must not set `printed_`, or the first real element would keep its comma.
    if (text.text_.empty()) return;
    // The array's first element stands behind a line feed alone.
    out_.Write(std::string_view(text.text_).substr(json_ && !printed_ ? 1 : 0));
    printed_ = true;
    text.text_.clear();
}

void FindingPrinter::End() {
    // Without findings the output is "[]" and a line feed.
    if (json_) out_.Write(printed_ ? "\n]\n" : "]\n");
}

}  // namespace parlex::cli
