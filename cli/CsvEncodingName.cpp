/*
 * One table serves both the lookup and the list of accepted names, so a name added to it is
 * accepted and listed at once.
 */
#include "CsvEncodingName.h"

#include <algorithm>

namespace quillmere {

namespace {

struct EncodingName {
    std::string_view Name;
    CsvEncoding Encoding;
};

constexpr EncodingName kNames[] = {
    {"utf-8", CsvEncoding::Utf8},      {"utf8", CsvEncoding::Utf8},  {"cp932", CsvEncoding::Cp932},
    {"shift_jis", CsvEncoding::Cp932}, {"sjis", CsvEncoding::Cp932},
};

// Changes ASCII letters only, whatever the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name) {
    for (const EncodingName& known : kNames) {
        // Only the given name is lowered, so table names must be lower case. Lengths must match
        // too: "utf" finds nothing.
        if (std::equal(name.begin(), name.end(), known.Name.begin(), known.Name.end(),
                       [](char a, char b) { return AsciiLower(a) == b; }))
            return known.Encoding;
    }
    return std::nullopt;
}

std::string AcceptedCsvEncodingNames() {
    std::string names;
    for (const EncodingName& known : kNames) {
        if (!names.empty()) names += ", ";
        names += known.Name;
    }
    return names;
}

}  // namespace quillmere
