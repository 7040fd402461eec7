/*
 * Checks the exact wording of the texts shown to the user. recordProblemText words a single fault
 * of a record, and passReportText words a fact of a whole pass, with the fault text set inside it
 * where a record is ignored. The first test also makes sure that no two faults read alike.
 */
#include "model/UserTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvane {
namespace {

// Each fault of a record is told apart from every other, with the line it
// was found on and, for the journal, the journal's own file.
TEST(UserTextsTest, EveryRecordFaultHasItsOwnReason) {
    std::set<std::string> seen;
    // Walks the enumeration by number from 0 up to FolderUnreadable, so a fault placed after that
    // one would not be covered unless the bound is moved.
    for (int fault = 0; fault <= static_cast<int>(RecordFault::FolderUnreadable); ++fault) {
        const std::string text =
            recordProblemText(RecordProblem{static_cast<RecordFault>(fault), 0, "Permission denied", {}});
        EXPECT_FALSE(text.empty()) << fault;
        // insert reports false in its second member when the text is already in the set, which
        // catches two faults worded the same.
        EXPECT_TRUE(seen.insert(text).second) << "said twice: " << text;
    }
    // A line number above 0 is added in parentheses; the next two cases use 0 and show no line.
    EXPECT_EQ(recordProblemText(RecordProblem{RecordFault::CutShort, 7, {}, {}}),
              "it is cut short (line 7)");
    EXPECT_EQ(recordProblemText(RecordProblem{RecordFault::Unreadable, 0, "Permission denied", {}}),
              "it cannot be read: Permission denied");
    EXPECT_EQ(recordProblemText(
                  RecordProblem{RecordFault::OtherFolder, 0, {}, "/cache/prompts-1.journal"}),
              "its journal /cache/prompts-1.journal is that of another folder");
}

// The report is a variant-like value: each row puts in a different report type, and the text is
// what passReportText must make of it.
struct ReportCase {
    PassReport report;
    std::string text;
};

// What the window and the command line both show for a fact of a pass.
TEST(UserTextsTest, APassReportIsWordedWithItsFileAndReason) {
    // The row with an empty reason must end after "open " without a colon, since the file name is
    // empty too. In the two record rows the closing true flag goes with the sentences about a new
    // record and about generation having stopped.
    const ReportCase cases[] = {
        {report::DebugFileUnopened{"gone/names.txt", "No such file or directory"},
         "Unable to open debug output file gone/names.txt: No such file or directory"},
        {report::DatabaseUnopened{""}, "Unable to open "},
        {report::DatabaseUnread{"/proc/self/mem", "Input/output error"},
         "Error reading /proc/self/mem: Input/output error"},
        {report::PassBroken{}, "Generation stopped by an unexpected error."},
        {report::RecordIgnored{"/media/d/TTS", "/c/prompts-1.txt",
                               RecordProblem{RecordFault::CutShort, 3, {}, {}}, true},
         "The record of the prompts in /media/d/TTS (/c/prompts-1.txt) is ignored: it is cut "
         "short (line 3).\nPrompts made before count as made elsewhere. This pass writes a new "
         "record."},
        {report::RecordUnkept{"/c/prompts-1.txt", "Read-only file system", true},
         "Unable to keep the record of the prompts in /c/prompts-1.txt: Read-only file "
         "system\nGeneration stopped; the files made before are kept."},
    };
    for (const ReportCase& c : cases)
        EXPECT_EQ(passReportText(c.report), c.text);
}

} // namespace
} // namespace quorvane
