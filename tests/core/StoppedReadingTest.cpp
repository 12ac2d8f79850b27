#include <string>
#include <vector>

#include "SessionFixture.h"
#include "core/intake/CommandStopped.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/intake/RefreshTally.h"

namespace quillmere::test {
namespace {

using Texts = std::vector<std::string>;

// Records what a command reports of its rows and asks it to stop at the
// report numbered StopAt (from 0; -1 never).
class ProgressProbe : public workbook::ReadProgress {
public:
    std::vector<std::pair<int, int>> Reports;
    int StopAt = -1;

    void RowsRead(int rows, int total) override { Reports.emplace_back(rows, total); }
    bool StopRequested() const override { return StopAt >= 0 && static_cast<int>(Reports.size()) > StopAt; }
};

class WatchedFrontEnd : public ScriptedFrontEnd {
public:
    ProgressProbe Probe;
    workbook::ReadProgress* Progress() override { return &Probe; }
};

constexpr int kRows = 1000;

Texts ManyIds() {
    Texts ids;
    for (int i = 0; i < kRows; ++i) ids.push_back("S" + std::to_string(1000 + i));
    return ids;
}

class StoppedReading : public ::testing::Test {
protected:
    StoppedReading() { session.Reset(Language::Japanese); }

    std::string Roster() { return WriteXlsx("many.xlsx", {RosterSheet(ManyIds())}); }
    std::string Export() {
        std::vector<std::vector<std::string>> responses;
        for (const std::string& id : ManyIds()) responses.push_back({id, "はい"});
        return WriteXlsx("many-forms.xlsx", {FormsSheet({"Q1"}, responses)});
    }

    TallySession session;
    WatchedFrontEnd frontEnd;
};

// The rows a load or a merge reports: first that they are not known (while
// the sheet is parsed), then rising counts of the used range's rows, a few
// at a time, ending at all of them.
TEST_F(StoppedReading, CommandsReportTheirRowsAsTheyGo) {
    ASSERT_EQ(LoadRoster(session, Roster(), frontEnd).Status, IntakeStatus::Read);
    ASSERT_EQ(MergeResponses(session, Export(), frontEnd).Status, IntakeStatus::Read);
    const std::vector<std::pair<int, int>>& reports = frontEnd.Probe.Reports;
    ASSERT_FALSE(reports.empty());
    // Two readings, each from "not known" to its total: the roster's used
    // range (heading and members) and the export's rows.
    std::vector<int> totals;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const auto [rows, total] = reports[i];
        if (total == 0) {
            EXPECT_EQ(rows, 0);
            continue;
        }
        if (totals.empty() || reports[i - 1].second != total) totals.push_back(total);
        EXPECT_LE(rows, total);
        if (reports[i - 1].second == total) EXPECT_GE(rows, reports[i - 1].first);
    }
    EXPECT_EQ(totals, (std::vector<int>{kRows + 1, kRows + 1}));
    EXPECT_EQ(reports.back(), std::make_pair(kRows + 1, kRows + 1));
    // Few enough reports that a watcher on another thread is not flooded.
    EXPECT_LT(reports.size(), 40u);
}

// A stop asked for at any report ends the command with CommandStopped, the
// busy label hidden and the reader let go, at once: later reports do not
// come.
TEST_F(StoppedReading, AStopEndsTheCommandAtItsNextCheck) {
    const std::string roster = Roster();
    const std::string forms = Export();
    const struct {
        const char* name;
        bool merge;
        int stopAt;
    } cases[] = {
        {"load, while the sheet is parsed", false, 0},
        {"load, in its row loop", false, 2},
        {"merge, while the sheet is parsed", true, 0},
        {"merge, in its row loop", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session = TallySession();
        session.Reset(Language::Japanese);
        frontEnd.Probe = {};
        if (c.merge) ASSERT_EQ(LoadRoster(session, roster, frontEnd).Status, IntakeStatus::Read);
        frontEnd.Take();
        frontEnd.Probe = {};
        frontEnd.Probe.StopAt = c.stopAt;
        EXPECT_THROW(
            c.merge ? MergeResponses(session, forms, frontEnd) : LoadRoster(session, roster, frontEnd),
            CommandStopped);
        EXPECT_FALSE(frontEnd.Busy);
        EXPECT_EQ(frontEnd.Take(), (Texts{"busy", "idle", "layout"}));
        EXPECT_EQ(static_cast<int>(frontEnd.Probe.Reports.size()), c.stopAt + 1);
    }
}

// A question of the command comes before the reading it precedes and is
// not asked again after a stop: the roster's size warning, which follows
// the parse, is never reached.
TEST_F(StoppedReading, NoQuestionFollowsAStop) {
    Texts ids = ManyIds();
    for (int i = kRows; i < kSupportedRosterRows; ++i) ids.push_back("T" + std::to_string(i));
    const std::string large = WriteXlsx("large.xlsx", {RosterSheet(ids)});
    frontEnd.Probe.StopAt = 0;
    EXPECT_THROW(LoadRoster(session, large, frontEnd), CommandStopped);
    EXPECT_EQ(frontEnd.Take(), (Texts{"busy", "idle", "layout"}));
    // Without the stop, the warning comes after the sheet was read.
    frontEnd.Probe = {};
    ASSERT_EQ(LoadRoster(session, large, frontEnd).Status, IntakeStatus::Read);
    const Texts events = frontEnd.Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "busy");
    EXPECT_EQ(events[1].rfind("ask ok ", 0), 0u) << events[1];
}

// Asks to stop from its stopAt-th question on (from 1), and keeps the
// reports.
class StopFromQuestion : public workbook::ReadProgress {
public:
    explicit StopFromQuestion(int stopAt) : stopAt_(stopAt) {}
    std::vector<std::pair<int, int>> Reports;

    void RowsRead(int rows, int total) override { Reports.emplace_back(rows, total); }
    bool StopRequested() const override { return ++questions_ >= stopAt_; }

private:
    int stopAt_;
    mutable int questions_ = 0;
};

class StoppingFrontEnd : public ScriptedFrontEnd {
public:
    StopFromQuestion Probe{2};
    workbook::ReadProgress* Progress() override { return &Probe; }
};

// A large sheet asks whether to stop while it is parsed, not only once the
// parse is over: a stop asked for at the parse's second question ends the
// command there, before a single row of its loop is reported.
TEST(StoppedParse, AStopEndsTheSheetsParseAtItsNextCheck) {
    Texts ids;
    for (int i = 0; i < 8000; ++i) ids.push_back("P" + std::to_string(100000 + i));
    const std::string roster = WriteXlsx("parse-roster.xlsx", {RosterSheet(ids)});
    std::vector<std::vector<std::string>> responses;
    for (const std::string& id : ids) responses.push_back({id, "はい"});
    const std::string forms = WriteXlsx("parse-forms.xlsx", {FormsSheet({"Q1"}, responses)});
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "load");
        TallySession session;
        session.Reset(Language::Japanese);
        ScriptedFrontEnd quiet;
        if (merge) ASSERT_EQ(LoadRoster(session, roster, quiet).Status, IntakeStatus::Read);
        StoppingFrontEnd frontEnd;
        EXPECT_THROW(merge ? MergeResponses(session, forms, frontEnd) : LoadRoster(session, roster, frontEnd),
                     CommandStopped);
        EXPECT_FALSE(frontEnd.Busy);
        EXPECT_EQ(frontEnd.Probe.Reports, (std::vector<std::pair<int, int>>{{0, 0}}));
    }
}

}  // namespace
}  // namespace quillmere::test
