/*
 * Tells a responses workbook from a roster by whether the sheet named in the Responses kind can be
 * selected; a name refused by its extension returns before any reader is made.
 */
#include "ClassifyWorkbook.h"

#include "core/intake/InputKinds.h"
#include "core/intake/IntakeFile.h"
#include "core/intake/WorkbookCommandScope.h"

namespace quillmere {

WorkbookClassification ClassifyWorkbook(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                                        const workbook::TextLocale& locale) {
    if (!AcceptFileName(path, DroppedFileKind(), frontEnd)) return {};
    IntakeFile file(path, locale);
    WorkbookCommandScope scope(file, frontEnd, false);
    // The message, the kind of failure and the detail go into the result here, because the reader
    // holding them ends with the local file.
    if (!file.Open())
        return {WorkbookKind::NotWorkbook, file.ErrorMessage(), file.Failure(), file.ErrorDetail()};
    return {file.Sheet().SelectSheet(std::u16string(DroppedFileKind().Sheet)) ? WorkbookKind::Responses
                                                                              : WorkbookKind::Roster,
            {}};
}

}  // namespace quillmere
