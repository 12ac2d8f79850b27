#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/export/CsvExport.h"

namespace quillmere {

// The encoding an --encoding value names, in any case: "utf-8" or "utf8",
// "cp932", "shift_jis" or "sjis" (the CP932 of Windows, which Excel in
// Japan reads). Nothing for any other value.
std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name);

// The accepted names, "utf-8, utf8, cp932, shift_jis, sjis", for the message
// that refuses another.
std::string AcceptedCsvEncodingNames();

}  // namespace quillmere
