#include <algorithm>

#include "figures_text.h"
#include "grade_sheet.h"
#include "utf8_text.h"

namespace zynt {
namespace {

enum class Place { Attribute, Element };

// Markup characters as references, characters XML forbids dropped; in an
// attribute, line ends and tabs as references too, or parsers make them blanks.
std::string xml(std::string_view raw, Place place = Place::Attribute) {
    std::string text;
    for (const char c : ValidUtf8(raw)) {
        switch (c) {
            case '&':
                text += "&amp;";
                break;
            case '<':
                text += "&lt;";
                break;
            case '>':
                text += "&gt;";
                break;
            case '"':
                text += "&quot;";
                break;
            case '\n':
            case '\t':
                text += place == Place::Element ? std::string(1, c) : c == '\n' ? "&#10;" : "&#9;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
        }
    }
    return text;
}

// CI servers split a class name at its last dot into package and class.
std::string className(std::string_view file) {
    std::string name = xml(file);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

// The case's note, and with the figures asked for, how the run shared its
// work, as the text report shows it beside the ticks.
std::string caseOut(const GradeSheet& sheet, const FileGrade& file, std::size_t c) {
    std::string text = sheet.caseNote(file, c);
    const CaseResult& result = file.cases[c];
    if (!sheet.stats || !result.ticks) return text;
    return text + "\nработа: " + SharedWorkText(result.speedup, result.busiest, result.idlest);
}

void writeCase(const GradeSheet& sheet, const FileGrade& file, std::size_t c, std::ostream& out) {
    const CaseResult& result = file.cases[c];
    out << "    <testcase name=\"" << xml(sheet.cases[c].name) << "\" classname=\""
        << className(file.file) << "\">\n";
    if (!result.passed) {
        const char* kind = file.unreadable ? "error" : "failure";
        out << "      <" << kind << " message=\"" << xml(result.message) << "\">"
            << xml(sheet.reasonOf(file, c), Place::Element) << "</" << kind << ">\n";
    }
    out << "      <system-out>" << xml(caseOut(sheet, file, c), Place::Element)
        << "</system-out>\n";
    out << "    </testcase>\n";
}

struct Counts {
    std::size_t tests = 0;
    std::size_t failures = 0;
    std::size_t errors = 0;
};

Counts countsOf(const FileGrade& file) {
    Counts counts{.tests = file.cases.size(), .failures = 0, .errors = 0};
    const auto failed = static_cast<std::size_t>(
        std::count_if(file.cases.begin(), file.cases.end(), [](auto& c) { return !c.passed; }));
    (file.unreadable ? counts.errors : counts.failures) = failed;
    return counts;
}

std::string countAttributes(const Counts& counts) {
    return "tests=\"" + std::to_string(counts.tests) + "\" failures=\"" +
           std::to_string(counts.failures) + "\" errors=\"" + std::to_string(counts.errors) + "\"";
}

}  // namespace

void WriteJunitReport(const GradeSheet& sheet, std::ostream& out) {
    Counts total;
    for (const FileGrade& file : sheet.files) {
        const Counts counts = countsOf(file);
        total.tests += counts.tests;
        total.failures += counts.failures;
        total.errors += counts.errors;
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<testsuites name=\"zynt-run\" " << countAttributes(total) << ">\n";
    for (const FileGrade& file : sheet.files) {
        out << "  <testsuite name=\"" << xml(file.file) << "\" " << countAttributes(countsOf(file))
            << ">\n";
        for (std::size_t c = 0; c < file.cases.size(); ++c) writeCase(sheet, file, c, out);
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}

}  // namespace zynt
