/*
 * Runs the tally command with --by on a ten-member roster written for these tests and on the
 * examples' forms export. The first tests check the table of figures per group and the pending ids
 * of a single group; the others check that bad names and bad option combinations end with status 2
 * and an empty output. The expected figures follow from the roster's class column and from which
 * members answer in the export, so a change to either workbook has to be carried into the expected
 * texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TallyCommand.h"
#include "TallyRun.h"
#include "fixtures/TextWorkbook.h"

namespace quillmere {
namespace {

const std::string kForms = std::string(QUILLMERE_EXAMPLES_DIR) + "/forms.xlsx";

using test::Tally;
using test::TallyRun;

// The examples' students in classes: s2401, s2402, s2403, s2404, s2407 and
// s2409 answer in the forms export.
const std::string& GroupedRoster() {
    // Being static, the workbook is written on the first call only, and the returned reference
    // stays valid for later callers. The two blank classes feed the （なし） group, "10年A組" tests the
    // sort order and the comma in "3年,特別" tests the quoting.
    static const std::string path =
        test::WriteXlsx("grouped-roster.xlsx", {{"名簿",
                                                 {{"メール", "氏名", "クラス"},
                                                  {"s2401@example.ed.jp", "青木", "2年A組"},
                                                  {"s2402@example.ed.jp", "石川", "2年B組"},
                                                  {"s2403@example.ed.jp", "上田", "10年A組"},
                                                  {"s2404@example.ed.jp", "江藤", "2年A組"},
                                                  {"s2405@example.ed.jp", "大野", "1年A組"},
                                                  {"s2406@example.ed.jp", "加藤", "2年B組"},
                                                  {"s2407@example.ed.jp", "木村", ""},
                                                  {"s2408@example.ed.jp", "小林", ""},
                                                  {"s2409@example.ed.jp", "佐藤", "3年,特別"},
                                                  {"s2410@example.ed.jp", "鈴木", "2年A組"}}}});
    return path;
}

// Groups sort by the number in the name, so 10年 follows 3年 where plain text order would put it
// right after 1年. Members without a class come last, before the total. The columns are group,
// members, answered, pending and rate: in 2年A組, s2401 and s2404 answered and s2410 did not, giving
// 3,2,1 and 2/3 = 66.7%.
const char* const kGroupCsv =
    "\xEF\xBB\xBF"
    "グループ,人数,回答済み,未回答,回答率\r\n"
    "1年A組,1,0,1,0.0%\r\n"
    "2年A組,3,2,1,66.7%\r\n"
    "2年B組,2,1,1,50.0%\r\n"
    "\"3年,特別\",1,1,0,100.0%\r\n"
    "10年A組,1,1,0,100.0%\r\n"
    "（なし）,2,1,1,50.0%\r\n"
    "合計,10,6,4,60.0%\r\n";

// The column by its heading or its letters: the same CSV, quoted and encoded
// as the table's; CP932 unless told otherwise.
TEST(TallyGroupBy, WritesTheGroupsAsCsv) {
    for (const char* column : {"クラス", "C", "c"}) {
        const TallyRun run = Tally({"--by", column, "--encoding", "utf-8", GroupedRoster(), kForms});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, kGroupCsv) << column;
        // The summary counts members over the whole roster, so its 6 / 10 has to agree with the
        // total row of the CSV.
        EXPECT_EQ(run.Err, "回答済み 6 / 10 人（60.0%）・未照合 1 件\n");
    }
    // Without --encoding the output starts directly with the heading, with no byte order mark:
    // four characters of two bytes and a comma make the 9 bytes compared below. In these literals
    // a hex escape ends at the first character that is not a hex digit, such as the O in "\x83O".
    const TallyRun cp932 = Tally({"--by", "クラス", GroupedRoster(), kForms});
    EXPECT_EQ(cp932.Out.substr(0, 9), "\x83O\x83\x8B\x81[\x83v,");  // グループ, in Shift-JIS
    EXPECT_NE(cp932.Out.find("\r\n\x8D\x87\x8Cv,10,6,4,60.0%\r\n"), std::string::npos);  // 合計

    // Before any response: everyone pending.
    const TallyRun roster = Tally({"--by", "B", "--encoding", "utf-8", GroupedRoster()});
    EXPECT_NE(roster.Out.find("\r\n青木,1,0,1,0.0%\r\n"), std::string::npos) << roster.Out;
    EXPECT_NE(roster.Out.find("\r\n合計,10,0,10,0.0%\r\n"), std::string::npos);
}

TEST(TallyGroupBy, PendingIdsOfOneGroup) {
    // In 10年A組 the only member has answered, so the list is empty and the run still succeeds. （なし）
    // can be given like any other group name.
    const struct {
        const char* group;
        const char* ids;
    } cases[] = {
        {"2年A組", "s2410@example.ed.jp\n"},
        {"2年B組", "s2406@example.ed.jp\n"},
        {"10年A組", ""},
        {"（なし）", "s2408@example.ed.jp\n"},
    };
    for (const auto& c : cases) {
        const TallyRun run =
            Tally({"--by", "クラス", "--pending", "--ids", "--group", c.group, GroupedRoster(), kForms});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.ids) << c.group;
    }
}

// A name that names nothing is a usage error that lists the names there are.
TEST(TallyGroupBy, UnknownColumnOrGroupListsTheAcceptedOnes) {
    const TallyRun column = Tally({"--by", "学年", GroupedRoster(), kForms});
    EXPECT_EQ(column.Status, 2);
    EXPECT_EQ(column.Out, "");
    // Only the start of the message is compared, up to the beginning of the usage text. Each
    // column is listed with its letter and its heading, the two forms --by accepts.
    EXPECT_EQ(column.Err.rfind("quillmere-cli tally: no column '学年' to group by; the roster's columns:\n"
                               "  A \"メール\"\n  B \"氏名\"\n  C \"クラス\"\nusage: quillmere-cli tally ",
                               0),
              0u)
        << column.Err;

    const TallyRun group =
        Tally({"--by", "クラス", "--pending", "--ids", "--group", "2年C組", GroupedRoster(), kForms});
    EXPECT_EQ(group.Status, 2);
    EXPECT_EQ(group.Out, "");
    // The groups are listed in the order of the CSV, with （なし） at the end, but unquoted: "3年,特別"
    // appears here without quotation marks.
    EXPECT_EQ(group.Err.rfind("quillmere-cli tally: no group '2年C組' in C \"クラス\"; its groups:\n"
                              "  1年A組\n  2年A組\n  2年B組\n  3年,特別\n  10年A組\n  （なし）\nusage: ",
                              0),
              0u)
        << group.Err;
}

TEST(TallyGroupBy, UsageErrors) {
    const std::string roster = GroupedRoster();
    // The first two cases give --by an empty value and no value. The rest are combinations: with
    // --by, --pending and --ids are refused one without the other, and --group needs both of them
    // and --by.
    const std::vector<std::string> cases[] = {
        {"--by", "", roster},
        {roster, "--by"},
        {"--by", "C", "--unmatched", roster},
        {"--by", "C", "--pending", roster},  // the groups' figures, not a table
        {"--by", "C", "--ids", roster},
        {"--group", "2年A組", "--pending", "--ids", roster},  // no column
        {"--by", "C", "--group", "2年A組", roster},           // only the pending ids
        {"--by", "C", "--group", "2年A組", "--ids", roster},
    };
    for (const auto& args : cases) {
        const TallyRun run = Tally(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("usage: quillmere-cli tally"), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace quillmere
