#pragma once

namespace quillmere::workbook {

// Why a workbook did not open, as a kind the program can say in the user's
// words. The reader's ErrorMessage keeps the precise detail (part, record,
// line and column) for the dump command and the log.
enum class OpenFailure {
    None,               // it opened, or was never asked to
    Missing,            // no file of that name
    Folder,             // the name is a folder's
    NoPermission,       // the file may not be read
    Empty,              // the file holds no bytes
    NotWorkbook,        // neither a zip nor a compound file, and no text file by its name
    PasswordProtected,  // encrypted: the workbook needs its password
    Unreadable,         // a workbook's container or parts do not read (damaged, or some other file inside)
};

}  // namespace quillmere::workbook
