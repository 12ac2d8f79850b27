#pragma once

#include <filesystem>
#include <optional>

#include "core/table/TallyTable.h"

namespace quillmere {

// How a responses file is read.
enum class ResponsesLayoutKind {
    FormsExport,  // the forms service's export: key and answers at fixed columns
    AnyLayout,    // headings in the first row; the key column found by matching ids
};

struct ResponsesReading {
    ResponsesLayoutKind Layout = ResponsesLayoutKind::FormsExport;
    // AnyLayout: the sheet column (from 1) taken as the key, as chosen the
    // first time; nullopt to find it by matching and let the user confirm.
    std::optional<int> KeyColumn;
};

// A responses file merged into the session, and how it was read, so that the
// same merges can be made again from the files.
struct ResponsesSource {
    std::filesystem::path Path;
    Text ShownName;
    ResponsesReading Reading;
};

}  // namespace quillmere
