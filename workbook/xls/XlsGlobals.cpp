#include "XlsGlobals.h"

#include <algorithm>
#include <unordered_map>

#include "BiffContinuedReader.h"
#include "BiffRecordIds.h"
#include "BiffRecordIterator.h"
#include "LittleEndian.h"
#include "workbook/sheet/NumberFormat.h"

namespace quillmere::workbook {

namespace {

bool Fail(const BiffRecord& record, const std::string& what, std::string& error) {
    error = "Workbook stream, record " + BiffRecordIterator::Describe(record.Id, record.Offset) + ": " + what;
    return false;
}

// The first record of the stream says which BIFF version wrote it.
bool CheckFirstBof(const BiffRecord& record, std::string& error) {
    using namespace biff;
    if (record.Id == kBof2 || record.Id == kBof3 || record.Id == kBof4) {
        error = "Workbook stream holds an Excel 2-4 (BIFF2/3/4) workbook, which is not supported";
        return false;
    }
    if (record.Id != kBof || record.Data.size() < 4) {
        return Fail(record, "the stream does not start with a BOF record", error);
    }
    const std::uint16_t version = ReadU16(record.Data.data());
    if (version < kBiff8) {
        error =
            "Workbook stream holds an Excel 5.0/95 (BIFF5) workbook, which is not supported; save it as .xls "
            "(97-2003) or .xlsx";
        return false;
    }
    if (version != kBiff8) return Fail(record, "unknown BIFF version " + std::to_string(version), error);
    if (ReadU16(record.Data.data() + 2) != kGlobalsSubstream)
        return Fail(record, "the stream does not start with the workbook globals", error);
    return true;
}

// SST (MS-XLS 2.4.265): cstTotal, cstUnique, then the strings, running on
// through CONTINUE records. cstUnique is not trusted: some writers get it
// wrong, so strings are read while the record and its CONTINUE records last.
bool ReadSst(const BiffRecord& record, BiffRecordIterator& records, std::size_t streamSize,
             StringTable& strings, std::string& error) {
    BiffContinuedReader reader(record, records);
    std::uint32_t total, unique;
    if (!reader.U32(total) || !reader.U32(unique)) return Fail(record, "too short", error);
    // The count is only a hint: each string takes at least 3 bytes of the
    // stream, and past 65,536 strings the table grows as it is read.
    strings.Reserve(std::min<std::size_t>({unique, streamSize / 3, std::size_t{1} << 16}));
    std::u16string text;  // reused from string to string
    while (reader.HasMore()) {
        const std::size_t at = reader.Offset();
        text.clear();
        if (reader.RichExtendedString(text)) {
            strings.Add(text);
        } else {
            // Trailing bytes after every promised string are harmless.
            if (strings.size() >= unique) break;
            return Fail(record,
                        "string " + std::to_string(strings.size()) + " at offset " + std::to_string(at) +
                            " runs past the end of the record and its CONTINUE records",
                        error);
        }
    }
    return true;
}

}  // namespace

bool ReadXlsGlobals(std::span<const std::uint8_t> stream, XlsGlobals& globals, std::string& error) {
    using namespace biff;
    globals = XlsGlobals{};
    // The walk below tells a damaged record from the stream's end by error:
    // whatever the caller's string held before must not count.
    error.clear();
    BiffRecordIterator records(stream);
    BiffRecord record;
    if (!records.Next(record, error)) {
        if (error.empty()) error = "Workbook stream is empty";
        return false;
    }
    if (!CheckFirstBof(record, error)) return false;

    std::unordered_map<std::uint16_t, FormatKind> customFormats;
    std::vector<std::uint16_t> xfFormatIds;
    bool sawWindow1 = false;
    int activeTab = 0;
    bool ended = false;
    while (!ended && records.Next(record, error)) {
        const auto& d = record.Data;
        switch (record.Id) {
            case kEof:
                ended = true;
                break;
            case kFilePass:  // MS-XLS 2.4.117: the rest of the stream is encrypted
                error = "encrypted workbook (password protected); it cannot be read";
                globals.Encrypted = true;
                return false;
            case kBof:
                return Fail(record, "a substream starts inside the workbook globals", error);
            case kDateMode:  // MS-XLS 2.4.77
                if (d.size() >= 2) globals.Date1904 = ReadU16(d.data()) == 1;
                break;
            case kWindow1:  // MS-XLS 2.4.345: itabCur, the tab that is active
                if (!sawWindow1 && d.size() >= 12) {
                    activeTab = ReadU16(d.data() + 10);
                    sawWindow1 = true;
                }
                break;
            case kBoundSheet: {  // MS-XLS 2.4.28
                if (d.size() < 8) return Fail(record, "too short", error);
                BiffContinuedReader reader(record, records);
                std::uint32_t offset;
                std::uint8_t state, type;
                SheetInfo info;
                if (!reader.U32(offset) || !reader.U8(state) || !reader.U8(type) ||
                    !reader.UnicodeString(info.Name, true))
                    return Fail(record, "sheet name runs past the record", error);
                info.IsWorksheet = type == 0;  // 1 macro sheet, 2 chart, 6 VB module
                globals.Sheets.push_back(std::move(info));
                globals.SheetOffsets.push_back(offset);
                break;
            }
            case kFormat: {  // MS-XLS 2.4.126: ifmt, then the format code
                // Read by hand, not across CONTINUE: a code fits its record, and
                // some writers declare one character more than they write; the
                // characters present are enough to judge the format.
                if (d.size() < 5) return Fail(record, "too short", error);
                const std::size_t count = ReadU16(d.data() + 2);
                const bool wide = (d[4] & 0x01) != 0;
                const std::size_t present = std::min(count, (d.size() - 5) / (wide ? 2 : 1));
                std::u16string code(present, u'\0');
                for (std::size_t i = 0; i < present; ++i)
                    code[i] = wide ? ReadU16(d.data() + 5 + 2 * i) : d[5 + i];
                customFormats[ReadU16(d.data())] = ClassifyFormatCode(code);
                break;
            }
            case kXf:  // MS-XLS 2.4.353: ifmt at offset 2
                if (d.size() < 4) return Fail(record, "too short", error);
                xfFormatIds.push_back(ReadU16(d.data() + 2));
                break;
            case kSst:
                if (!ReadSst(record, records, stream.size(), globals.SharedStrings, error)) return false;
                break;
            // CODEPAGE (MS-XLS 2.4.52) names the code page of 8-bit strings in
            // BIFF5 and older; BIFF8 strings are UTF-16 or compressed Latin-1
            // whatever it says, so it is not needed here.
            default:
                break;
        }
    }
    if (!error.empty()) return false;
    if (!ended) {
        error = "Workbook stream ends inside the workbook globals (no EOF record)";
        return false;
    }

    // A built-in date or currency format keeps its kind whatever code the file
    // writes for it (Japanese Excel writes "\"¥\"#,##0" for format 5, where the
    // sign is quoted); other formats are judged by their code.
    globals.XfFormats.reserve(xfFormatIds.size());
    for (std::uint16_t id : xfFormatIds) {
        FormatKind kind = ClassifyBuiltinFormat(id);
        if (kind == FormatKind::Other) {
            const auto it = customFormats.find(id);
            if (it != customFormats.end()) kind = it->second;
        }
        globals.XfFormats.push_back(kind);
    }
    globals.ActiveSheet = activeTab < static_cast<int>(globals.Sheets.size()) ? activeTab : 0;
    return true;
}

}  // namespace quillmere::workbook
