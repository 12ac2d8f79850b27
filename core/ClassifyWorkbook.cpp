/*
 * Opens a workbook with a reader of its own and tells responses from a roster by one worksheet
 * name.
 */
#include "ClassifyWorkbook.h"

#include "WorkbookCommandScope.h"
#include "WorkbookExtension.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

WorkbookClassification ClassifyWorkbook(const std::filesystem::path& path, TallyFrontEnd& frontEnd,
                                        const workbook::TextLocale& locale) {
    if (!AcceptWorkbookExtension(path, frontEnd)) return {};
    workbook::CPfExcel reader(locale);
    WorkbookCommandScope scope(reader, frontEnd, false);
    if (!reader.Open(path)) return {WorkbookKind::NotWorkbook, reader.ErrorMessage};
    // Whatever opens without that sheet counts as a roster; nothing here checks its contents.
    return {reader.SelectSheet(u"Form1") ? WorkbookKind::Responses : WorkbookKind::Roster, {}};
}

}  // namespace quillmere
