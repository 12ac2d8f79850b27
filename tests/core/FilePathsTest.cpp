// Workbooks and CSV files under names in any letters and at paths longer
// than Windows' old limit of 260 characters: each reader opens them, the
// unmatched list shows the file's name, and the CSV is saved there.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "core/export/CsvExport.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "fixtures/FileBytes.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own under FixtureDir(), in the letters given.
fs::path Folder(const fs::path& name) {
    // Folders left by an earlier run do no harm: create_directories makes only the levels that are
    // absent.
    const fs::path folder = fs::path(FixtureDir()) / name;
    fs::create_directories(folder);
    return folder;
}

// Each turn adds a separator and 60 letters, so a base of 20 characters grows through 81, 142, 203
// and 264 to 325 and stops there. Only the whole path is long; each added name stays far below the
// 255 characters that file systems commonly allow for one.
fs::path LongFolder() {
    fs::path folder = FixtureDir();
    while (folder.native().size() < 300) folder /= std::string(60, 'd');
    fs::create_directories(folder);
    return folder;
}

using FilePaths = SessionFixture;

TEST_F(FilePaths, RostersResponsesAndTheCsvUnderAnyName) {
    // Both workbooks are written once under plain names and then copied, so the names under test
    // reach only the readers and the CSV writer.
    const fs::path roster = WriteXlsx("roster.xlsx", {RosterSheet({"S01", "S02"})});
    const fs::path forms = WriteXlsx("forms.xlsx", {FormsSheet({"Q1"}, {{"S01", "yes"}, {"S09", "no"}})});
    // S02 is the member the forms leave pending, and S08 is on no roster: after both merges nobody
    // is pending and each file has left one unmatched response.
    const std::string csv = "id,Q1\r\nS02,maybe\r\nS08,no\r\n";
    const struct {
        const char* What;
        fs::path Folder;
        fs::path Roster, Forms, Csv, Saved;
    } cases[] = {
        {"Korean", Folder(u8"설문 응답"), u8"학생 명단.xlsx", u8"설문지 응답.xlsx", u8"추가 응답.csv",
         u8"집계.csv"},
        {"emoji", Folder(u8"📋 集計"), u8"名簿🙂.xlsx", u8"回答✅.xlsx", u8"追加📝.csv", u8"結果📊.csv"},
        {"Japanese", Folder(u8"名簿（２０２６年度）"), u8"ﾒﾝﾊﾞｰ①.xlsx", u8"回答〜.xlsx", u8"追加・回答.csv",
         u8"集計結果.csv"},
        {"a long path", LongFolder(), std::string(40, 'r') + ".xlsx", std::string(40, 'f') + ".xlsx",
         std::string(40, 'c') + ".csv", std::string(40, 's') + ".csv"},
    };
    for (const auto& c : cases) {
        // Without a fresh session the merged responses of the case before would make LoadRoster
        // ask before clearing them.
        session = TallySession();
        session.Reset(Language::Japanese);
        const fs::path rosterPath = c.Folder / c.Roster;
        const fs::path formsPath = c.Folder / c.Forms;
        const fs::path csvPath = c.Folder / c.Csv;
        const fs::path savedPath = c.Folder / c.Saved;
        fs::copy_file(roster, rosterPath, fs::copy_options::overwrite_existing);
        fs::copy_file(forms, formsPath, fs::copy_options::overwrite_existing);
        // Binary mode keeps the line ends at \r\n on Windows too, and the temporary stream closes
        // with the statement, so the bytes are on disk before the merge reads them.
        std::ofstream(csvPath, std::ios::binary) << csv;

        EXPECT_EQ(LoadRoster(session, rosterPath, frontEnd).Status, IntakeStatus::Read) << c.What;
        EXPECT_EQ(MergeResponses(session, formsPath, frontEnd).Status, IntakeStatus::Read) << c.What;
        frontEnd.Answers = {QuestionAnswer::Yes};  // added to the responses merged before
        EXPECT_EQ(MergeAnyLayoutResponses(session, csvPath, frontEnd).Status, IntakeStatus::Read) << c.What;
        EXPECT_EQ(Ids(session.Pending), std::vector<std::string>{}) << c.What;
        std::vector<Text> unmatchedFiles;
        for (const UnmatchedResponse& entry : session.Unmatched) unmatchedFiles.push_back(entry.FileName);
        // The path's u8string() is UTF-8 on every platform, whatever the system's code page; the
        // cast only turns its characters into the char type the conversion takes.
        const Text formsName = Utf16FromUtf8(reinterpret_cast<const char*>(c.Forms.u8string().c_str()));
        const Text csvName = Utf16FromUtf8(reinterpret_cast<const char*>(c.Csv.u8string().c_str()));
        // The order is that of the merges, and the names come without their folder.
        EXPECT_EQ(unmatchedFiles, (std::vector<Text>{formsName, csvName})) << c.What;

        SaveCsvFile(session.Members, savedPath, Language::Japanese, CsvEncoding::Utf8);
        EXPECT_EQ(ReadFileBytes(savedPath), EncodeCsv(BuildCsvText(session.Members), CsvEncoding::Utf8))
            << c.What;
        frontEnd.Take();
    }
}

// A file that is not there is named in the message as it was given.
TEST_F(FilePaths, AMissingFileIsNamedAsGiven) {
    // The folder does exist, so the file alone is what cannot be found.
    const fs::path missing = Folder(u8"설문 응답") / u8"없는 명단.xlsx";
    const IntakeResult result = LoadRoster(session, missing, frontEnd);
    EXPECT_EQ(result.Status, IntakeStatus::DidNotOpen);
    EXPECT_NE(result.ErrorMessage.find(reinterpret_cast<const char*>(missing.u8string().c_str())),
              std::string::npos)
        << result.ErrorMessage;
}

}  // namespace
}  // namespace quillmere::test
