#include "AnswerProgress.h"

namespace quillmere {

int AnswerProgress::PercentTenths() const {
    if (Members <= 0) return 0;
    // In integers, so that halves round the same way on every machine.
    const long long doubled = 2000LL * Answered + Members;
    return static_cast<int>(doubled / (2LL * Members));
}

AnswerProgress CountAnswered(const TallyTable& members) {
    AnswerProgress progress;
    for (int r = TallyTable::FixedRows(); r < members.RowCount(); ++r) {
        // A roster line without an id is nobody.
        if (members.Cell(r, 1).empty()) continue;
        ++progress.Members;
        if (!members.Cell(r, 0).empty()) ++progress.Answered;
    }
    return progress;
}

}  // namespace quillmere
