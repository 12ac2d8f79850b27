#pragma once

#include <xlsxwriter.h>

#include <string>

namespace quillmere::bench {

// A new workbook for the generators, in ZIP64 so that any size fits;
// nullptr with error set when libxlsxwriter cannot create it.
inline lxw_workbook* NewLargeWorkbook(const std::string& path, std::string& error) {
    lxw_workbook_options options = {};
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    if (!wb) error = "cannot create " + path;
    return wb;
}

// Writes the workbook out and lets it go; false with error set on failure.
inline bool CloseLargeWorkbook(lxw_workbook* wb, std::string& error) {
    const lxw_error result = workbook_close(wb);
    if (result == LXW_NO_ERROR) return true;
    error = std::string("libxlsxwriter: ") + lxw_strerror(result);
    return false;
}

}  // namespace quillmere::bench
