/*
 * Builds the page as one string that the helpers append to from top to bottom. HtmlPage writes the
 * head and the summary table, then a section for each destination, with its findings in one table
 * per check. The parts are tied together by positions: the summary links to section ids made from
 * a destination's index, and related keys link to row ids made from a finding's index, looked up
 * through KeyTargets. Ids and links must therefore count the same unchanged vectors. Texts from
 * the report go through HtmlText before they join the markup.
 */
#include "html_report.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "report_text.h"

namespace parlex::cli {
namespace {

// Goes into the style element as it stands, without HtmlText, so it must stay fixed text. The
// pre-wrap of td.text keeps runs of spaces and line breaks of a translation visible, and tr:target
// colours the row a link has just led to.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.2em; margin-top: 2em; border-bottom: 1px solid #bbb; }
h3 { font-size: 1em; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; margin-bottom: 1em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.5em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.text { white-space: pre-wrap; font-family: monospace; max-width: 30em; word-break: break-word; }
td.key { font-family: monospace; white-space: nowrap; }
td.count { text-align: right; }
tr:target { background: #fff3b0; }
.related { margin-top: 0.3em; font-size: 0.9em; }
.clean { color: #2a7a2a; }
)";

// The finding's index is its place in destination.findings, not in its group, so it is unique
// within the file: finding 3 of the first destination is "f0-3". Sections use "file0", which
// cannot equal such an id.
std::string FindingId(std::size_t file, std::size_t finding) {
    return "f" + std::to_string(file) + "-" + std::to_string(finding);
}

// Where a link to a key leads: its finding of the same check, else its first finding.
class KeyTargets {
public:
    // try_emplace leaves an existing entry alone, so the first finding wins. With findings 0
    // (spelling, a), 1 (length, a) and 2 (length, a), byKey_ leads a to 0 and byCheck_ leads
    // (length, a) to 1.
    explicit KeyTargets(const DestinationReport& destination) {
        for (std::size_t i = 0; i < destination.findings.size(); ++i) {
            const ReportFinding& finding = destination.findings[i];
            byCheck_.try_emplace({finding.check, finding.key}, i);
            byKey_.try_emplace(finding.key, i);
        }
    }
    // The pointer leads into the maps and holds as long as this object does. It is null when the
    // key has no finding in this destination; the caller then writes the key as plain text, since
    // a link would lead nowhere.
    const std::size_t* Find(const std::string& check, const std::string& key) const {
        if (const auto found = byCheck_.find({check, key}); found != byCheck_.end()) return &found->second;
        if (const auto found = byKey_.find(key); found != byKey_.end()) return &found->second;
        return nullptr;
    }

private:
    std::map<std::pair<std::string, std::string>, std::size_t> byCheck_;
    std::map<std::string, std::size_t> byKey_;
};

// Writes one table row of four cells, in the order of the header AppendDestination gives. The
// related keys share the detail's cell, which is why that cell is closed only after them.
void AppendFinding(std::string& page, std::size_t file, std::size_t index, const ReportFinding& finding,
                   const KeyTargets& targets) {
    page += "<tr id=\"" + FindingId(file, index) + "\"><td class=\"key\">" + HtmlText(finding.key) + "</td>";
    page += "<td class=\"text\">" + HtmlText(finding.source) + "</td>";
    page += "<td class=\"text\">" + HtmlText(finding.translation) + "</td>";
    page += "<td>" + HtmlText(finding.detail);
    if (!finding.relatedKeys.empty()) {
        page += "<div class=\"related\">See ";
        for (std::size_t k = 0; k < finding.relatedKeys.size(); ++k) {
            const std::string& key = finding.relatedKeys[k];
            if (k > 0) page += ", ";
            if (const std::size_t* target = targets.Find(finding.check, key))
                page += "<a href=\"#" + FindingId(file, *target) + "\">" + HtmlText(key) + "</a>";
            else
                page += HtmlText(key);
        }
        page += "</div>";
    }
    page += "</td></tr>\n";
}

void AppendDestination(std::string& page, std::size_t file, const DestinationReport& destination) {
    page += "<section id=\"file" + std::to_string(file) + "\">\n<h2>" + HtmlText(destination.file) + "</h2>\n";
    if (destination.findings.empty()) page += "<p class=\"clean\">No findings.</p>\n";
    // Grouped by check in the order of the checks, each group in the order of the lines.
    std::map<std::string, std::vector<std::size_t>> byCheck;
    for (std::size_t i = 0; i < destination.findings.size(); ++i) byCheck[destination.findings[i].check].push_back(i);
    // Built once for the whole destination rather than for each group, because a related key may
    // have its finding under another check.
    const KeyTargets targets(destination);
    // Walking the checks, not the map, gives the order of the checks instead of the alphabet. A
    // check without findings gets no heading and no table.
    for (const std::string& check : destination.checks) {
        const auto group = byCheck.find(check);
        if (group == byCheck.end()) continue;
        page += "<h3>" + HtmlText(check) + " (" + std::to_string(group->second.size()) + ")</h3>\n";
        page += "<table>\n<tr><th>Key</th><th>Source</th><th>Translation</th><th>Detail</th></tr>\n";
        for (const std::size_t i : group->second) AppendFinding(page, file, i, destination.findings[i], targets);
        page += "</table>\n";
    }
    page += "</section>\n";
}

// Whether the destination's words were spelt: only then has it a column of misspelt words.
bool Spelt(const DestinationReport& destination) {
    return std::find(destination.checks.begin(), destination.checks.end(), "spelling") != destination.checks.end();
}

void AppendSummary(std::string& page, const CheckReport& report) {
    // One spelt destination gives the whole table the column, so that header and rows keep the
    // same number of cells. The rows of destinations that were not spelt then show their spelling
    // count too.
    const bool spelt = std::any_of(report.destinations.begin(), report.destinations.end(), Spelt);
    page += "<table>\n<tr><th>File</th><th>Problems</th><th>Untranslated</th><th>Missing</th>";
    page += spelt ? "<th>Misspelt words</th></tr>\n" : "</tr>\n";
    for (std::size_t i = 0; i < report.destinations.size(); ++i) {
        const FindingCounts& counts = report.destinations[i].counts;
        page += "<tr><td><a href=\"#file" + std::to_string(i) + "\">" + HtmlText(report.destinations[i].file) +
                "</a></td><td class=\"count\">" + std::to_string(counts.problems) + "</td><td class=\"count\">" +
                std::to_string(counts.untranslated) + "</td><td class=\"count\">" + std::to_string(counts.missing) +
                "</td>";
        if (spelt) page += "<td class=\"count\">" + std::to_string(counts.spelling) + "</td>";
        page += "</tr>\n";
    }
    page += "</table>\n";
}

}  // namespace

// The policy in the head allows inline styles and nothing else, so an image, script or outside
// style sheet added to the page would not load until the policy is changed as well.
std::string HtmlPage(const CheckReport& report) {
    // Already escaped here, and used below for both the title element and the heading; a second
    // HtmlText would show the escapes themselves.
    const std::string title = "Check of " + HtmlText(report.source);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                       "style-src 'unsafe-inline'\">\n<title>" + title + "</title>\n<style>" + kStyle +
                       "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n<p>parlex-cli check, " +
                       HtmlText(report.timestamp) + " UTC: " + std::to_string(report.destinations.size()) +
                       (report.destinations.size() == 1 ? " destination" : " destinations") + ".</p>\n";
    AppendSummary(page, report);
    for (std::size_t i = 0; i < report.destinations.size(); ++i) AppendDestination(page, i, report.destinations[i]);
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace parlex::cli
