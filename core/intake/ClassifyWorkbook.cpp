#include "ClassifyWorkbook.h"

#include "core/intake/IntakeFile.h"
#include "core/intake/WorkbookCommandScope.h"
#include "core/intake/WorkbookExtension.h"

namespace quillmere {

WorkbookClassification ClassifyWorkbook(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                                        const workbook::TextLocale& locale) {
    if (!AcceptWorkbookExtension(path, frontEnd)) return {};
    IntakeFile file(path, locale);
    WorkbookCommandScope scope(file, frontEnd, false);
    if (!file.Open())
        return {WorkbookKind::NotWorkbook, file.ErrorMessage(), file.Failure(), file.ErrorDetail()};
    return {file.Sheet().SelectSheet(u"Form1") ? WorkbookKind::Responses : WorkbookKind::Roster, {}};
}

}  // namespace quillmere
