#include "RefreshTally.h"

#include "core/intake/IntakeFile.h"
#include "core/intake/LoadRoster.h"
#include "core/intake/MergeResponses.h"
#include "core/messages/ForwardingFrontEnd.h"

namespace quillmere {

namespace {

// The window's front end with every question answered as the first reading
// of the same files was: go on, add, keep the chosen key column; the size
// warning is not shown again, and the tables change once, at the end.
class ReplayingFrontEnd : public ForwardingFrontEnd {
public:
    using ForwardingFrontEnd::ForwardingFrontEnd;

    QuestionAnswer Ask(const Text&, QuestionButtons buttons) override {
        return buttons == QuestionButtons::YesNo ? QuestionAnswer::Yes : QuestionAnswer::Ok;
    }
    bool ConfirmClear() override { return true; }
    bool AskAddToMerged() override { return true; }
    void WarnRosterTooLarge() override {}
    void WarnLoadRosterFirst() override {}
    void TablesChanged() override {}
};

}  // namespace

RefreshResult RefreshTally(TallySession& session, TallyFrontEnd& frontEnd,
                           const workbook::TextLocale& locale) {
    RefreshResult result;
    ReplayingFrontEnd replaying(frontEnd);
    const std::vector<ResponsesSource> sources = session.Sources;
    TallySession fresh;
    fresh.Reset(frontEnd.MessageLanguage());
    IntakeFile roster(session.RosterPath, locale, session.RosterShownName);
    result.Roster = LoadRoster(fresh, roster, replaying);
    if (result.Roster.Status != IntakeStatus::Read) return result;
    for (const ResponsesSource& source : sources) {
        IntakeFile file(source.Path, locale, source.ShownName);
        const IntakeResult merged = MergeResponses(fresh, file, replaying, source.Reading);
        if (merged.Status != IntakeStatus::Read) result.Skipped.emplace_back(source, merged);
    }
    // A source skipped today is tried again at the next refresh.
    fresh.Sources = sources;
    session = std::move(fresh);
    frontEnd.TablesChanged();
    return result;
}

}  // namespace quillmere
