#include <gtest/gtest.h>

#include <random>

#include "core/intake/MergeSteps.h"
#include "core/keys/MatchIndex.h"
#include "unicode/Utf8.h"

namespace quillmere {
namespace {

struct Response {
    Text Key;
    TextList Answers;
};

// Fills both tables as a roster load does: rows[0] the headings.
void SetRoster(TallySession& session, const std::vector<TextList>& rows) {
    session.RosterRowCount = static_cast<int>(rows.size());
    session.RosterColCount = static_cast<int>(rows[0].size());
    for (TallyTable* table : {&session.Members, &session.Pending}) {
        table->ClearStore();
        table->SetColCount(session.RosterColCount + 1);
        table->SetRowCount(session.RosterRowCount);
        for (size_t r = 0; r < rows.size(); ++r) {
            TextList list{r == 0 ? u"回答" : u""};
            list.insert(list.end(), rows[r].begin(), rows[r].end());
            table->Assign(static_cast<int>(r), list);
        }
    }
    session.State = DataState::RosterLoaded;
}

void SetAnswerColumns(TallySession& session, int answers) {
    session.Members.SetColCount(session.RosterColCount + 1 + answers);
    session.Pending.SetColCount(session.RosterColCount + 1 + answers);
}

// The roster part (columns 1 .. RosterColCount) of a member row and a
// pending row agree.
bool SameRosterPart(const TallySession& session, int memberRow, int pendingRow) {
    for (int c = 1; c <= session.RosterColCount; ++c)
        if (session.Members.Cell(memberRow, c) != session.Pending.Cell(pendingRow, c)) return false;
    return true;
}

// The merge as a scan of each table per response and a shift of every later
// pending row per removal: the results the indexed merge must give. An empty
// key matches nobody; a member's first response takes the member's own
// pending row (of those with its id, the first with its roster part).
void ReferenceMerge(TallySession& session, const std::vector<Response>& responses) {
    TallyTable& members = session.Members;
    TallyTable& pending = session.Pending;
    for (const Response& response : responses) {
        if (response.Key.empty()) continue;
        int r = 1;
        while (r < members.RowCount() && members.Cell(r, 1) != response.Key) ++r;
        if (r == members.RowCount()) continue;
        session.State = DataState::ResponsesMerged;
        const Text count(members.Cell(r, 0));
        members.SetCell(
            r, 0, count.empty() ? u"1" : Utf16FromUtf8(std::to_string(std::stoi(Utf8FromUtf16(count)) + 1)));
        for (size_t j = 0; j < response.Answers.size(); ++j) {
            members.SetCell(r, session.RosterColCount + 1 + static_cast<int>(j), response.Answers[j]);
        }
        if (!count.empty()) continue;  // the member left the pending table before
        int r2 = 1;
        while (r2 < pending.RowCount() &&
               !(pending.Cell(r2, 1) == response.Key && SameRosterPart(session, r, r2)))
            ++r2;
        if (r2 == pending.RowCount()) {
            r2 = 1;
            while (r2 < pending.RowCount() && pending.Cell(r2, 1) != response.Key) ++r2;
        }
        if (r2 == pending.RowCount()) continue;
        for (int k = r2; k + 1 < pending.RowCount(); ++k) pending.Assign(k, pending, k + 1);
        pending.Clear(pending.RowCount() - 1);
        pending.SetRowCount(pending.RowCount() - 1);
    }
}

void ReferenceStartOver(TallySession& session) {
    TallyTable& members = session.Members;
    session.Pending.SetRowCount(members.RowCount());
    for (int r = 1; r < members.RowCount(); ++r) {
        members.SetCell(r, 0, u"");
        // Answers out of view are emptied too, not only those up to ColCount:
        // a wider merge later must not show them again.
        const int stored = static_cast<int>(members.StoredRow(r).size());
        for (int c = session.RosterColCount + 1; c < stored; ++c) members.SetCell(r, c, u"");
        session.Pending.Assign(r, members, r);
    }
}

void IndexedMerge(TallySession& session, const std::vector<Response>& responses) {
    MatchIndex matches(session, Language::Japanese);
    for (const Response& response : responses) {
        const int row = response.Key.empty() ? 0 : matches.MemberRow(response.Key);
        if (row == 0) continue;
        const bool first = matches.CountResponse(row);
        TextList answers = response.Answers;
        matches.WriteAnswers(row, answers);
        if (first) matches.RemovePendingOf(row);
    }
}

void ExpectSameView(const TallySession& actual, const TallySession& expected, int round) {
    EXPECT_EQ(actual.State, expected.State) << "round " << round;
    for (auto grid : {&TallySession::Members, &TallySession::Pending}) {
        const TallyTable& a = actual.*grid;
        const TallyTable& e = expected.*grid;
        ASSERT_EQ(a.RowCount(), e.RowCount()) << "round " << round;
        ASSERT_EQ(a.ColCount(), e.ColCount()) << "round " << round;
        for (int r = 0; r < a.RowCount(); ++r) {
            ASSERT_EQ(a.Rows(r), e.Rows(r)) << "round " << round << " row " << r
                                            << (grid == &TallySession::Members ? " all" : " pending");
        }
    }
}

// Duplicate ids, empty ids, keys that match nobody, repeated keys, merges of
// different widths, adding and starting over: the indexed merge shows
// exactly what the scans show.
TEST(MatchIndex, GivesTheResultsOfLinearScans) {
    std::mt19937 random(20240401);
    const TextList ids{u"", u"a", u"b", u"c", u"d", u"e"};
    const TextList keys{u"", u"a", u"b", u"c", u"d", u"e", u"f", u"A", u"id"};
    for (int round = 0; round < 40; ++round) {
        std::vector<TextList> roster{{u"id", u"名前"}};
        const int members = 1 + random() % 25;
        for (int m = 0; m < members; ++m) {
            roster.push_back({ids[random() % ids.size()], u"m" + Utf16FromUtf8(std::to_string(m))});
        }
        TallySession indexed, reference;
        SetRoster(indexed, roster);
        SetRoster(reference, roster);
        for (int merge = 0; merge < 4; ++merge) {
            if (merge > 0 && random() % 3 == 0) {
                StartOverResponses(indexed);
                ReferenceStartOver(reference);
            }
            const int answers = random() % 4;
            SetAnswerColumns(indexed, answers);
            SetAnswerColumns(reference, answers);
            std::vector<Response> responses(random() % 30);
            for (size_t i = 0; i < responses.size(); ++i) {
                responses[i].Key = keys[random() % keys.size()];
                for (int j = 0; j < answers; ++j) {
                    responses[i].Answers.push_back(
                        Utf16FromUtf8("r" + std::to_string(i) + "q" + std::to_string(j)));
                }
            }
            IndexedMerge(indexed, responses);
            ReferenceMerge(reference, responses);
            ExpectSameView(indexed, reference, round);
        }
    }
}

// Every pending row holds texts right of ColCount that name its member: they
// must stay with that member whatever rows leave before it, in this merge or
// an earlier one.
TEST(MatchIndex, PendingRowsLeaveWholeAndTheRestKeepTheirOwnTexts) {
    TallySession session;
    SetRoster(session, {{u"id", u"name", u"memo"},
                        {u"a", u"A", u"a-memo"},
                        {u"b", u"B", u"b-memo"},
                        {u"c", u"C", u"c-memo"},
                        {u"d", u"D", u"d-memo"}});
    SetAnswerColumns(session, -2);  // a narrow merge hides name and memo
    TallyTable& pending = session.Pending;

    for (const char16_t* key : {u"a", u"c"}) {  // one merge each
        MatchIndex matches(session, Language::Japanese);
        matches.RemovePendingOf(matches.MemberRow(key));
    }
    EXPECT_EQ(pending.RowCount(), 3);
    const TextList expectedIds{u"id", u"b", u"d"};
    const TextList expectedMemos{u"memo", u"b-memo", u"d-memo"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(pending.Cell(r, 1), expectedIds[r]);
        EXPECT_EQ(pending.Cell(r, 3), expectedMemos[r]);
    }
    for (int r = 3; r < 6; ++r) EXPECT_TRUE(pending.StoredRow(r).empty()) << r;
}

// A start-over after a narrow merge: each pending row gets its member's whole
// roster part and no answer, and no hidden answer of the all-members table
// shows again when a later merge widens the tables.
TEST(MatchIndex, StartOverCopiesTheWholeRosterPartAndEmptiesEveryAnswer) {
    TallySession session;
    SetRoster(session, {{u"id", u"name", u"memo"}, {u"a", u"A", u"a-memo"}, {u"b", u"B", u"b-memo"}});
    SetAnswerColumns(session, 2);
    IndexedMerge(session, {{u"a", {u"a1", u"a2"}}, {u"b", {u"b1", u"b2"}}});
    EXPECT_EQ(session.Pending.RowCount(), 1);
    SetAnswerColumns(session, -3);  // ColCount 1: roster and answers out of view
    session.Pending.SetCell(0, 5, u"heading stays");

    StartOverResponses(session);

    SetAnswerColumns(session, 2);
    const std::vector<TextList> expectedPending{{u"", u"a", u"A", u"a-memo"}, {u"", u"b", u"B", u"b-memo"}};
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(session.Members.Rows(r),
                  (TextList{u"", expectedPending[r - 1][1], expectedPending[r - 1][2],
                            expectedPending[r - 1][3], u"", u""}));
        const TextList& stored = session.Pending.StoredRow(r);
        EXPECT_EQ(TextList(stored.begin(), stored.begin() + std::min<size_t>(stored.size(), 4)),
                  expectedPending[r - 1]);
        for (size_t c = 4; c < stored.size(); ++c) EXPECT_EQ(stored[c], u"") << "row " << r << " col " << c;
    }
    EXPECT_EQ(session.Pending.Cell(0, 5), u"heading stays");
    EXPECT_EQ(session.State, DataState::ResponsesMerged);
}

// A count that does not convert ends the merge; the pending rows taken before
// it are gone all the same, with RowCount lowered.
TEST(MatchIndex, PendingRowsTakenBeforeAnErrorAreRemoved) {
    TallySession session;
    SetRoster(session, {{u"id"}, {u"a"}, {u"b"}, {u"c"}});
    session.Members.SetCell(2, 0, u"zwei");
    EXPECT_THROW(IndexedMerge(session, {{u"a", {}}, {u"c", {}}, {u"b", {}}, {u"c", {}}}), std::runtime_error);
    EXPECT_EQ(session.Pending.RowCount(), 2);
    EXPECT_EQ(session.Pending.Cell(1, 1), u"b");
    EXPECT_EQ(session.Members.Cell(1, 0), u"1");
    EXPECT_EQ(session.Members.Cell(2, 0), u"zwei");
    EXPECT_EQ(session.Members.Cell(3, 0), u"1");
}

}  // namespace
}  // namespace quillmere
