#pragma once

#include <filesystem>
#include <string_view>

#include "core/messages/Messages.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// Writes the table as an Excel workbook (.xlsx) at path: one worksheet
// called sheetName with rows 0 .. RowCount - 1 and columns 0 .. ColCount - 1
// as they stand. Every text is a shared-string cell in the Text number
// format, so that nothing is ever read as a number, date or formula (an id
// keeps its leading zeros, "=1+1" stays a text); row 0 is bold, frozen and
// carries an autofilter, the columns are as wide as XlsxColumnWidths says,
// and a cell with a line break wraps. The shared strings hold the texts the
// sheet shows and no others.
//
// The archive is written by libzip in a temporary folder beside path, its
// XML made as it is compressed (never whole in memory), then handed to
// platform::AtomicFileWriter: a file there is replaced whole or not at all.
// A workbook cannot be streamed, so a FIFO or a character device is
// refused, as a folder, a socket or a block device are. A table too large
// to write out (OversizedOutputMessage) or beyond what a worksheet holds
// (XlsxLimitMessage) is refused before the target is touched, with
// std::runtime_error; a failure to write throws NotSaved. Every message is
// in language. The temporary folder is removed whatever happens.
void SaveXlsxFile(const TallyTable& table, TableSheet sheet, const std::filesystem::path& path,
                  Language language);

}  // namespace quillmere
