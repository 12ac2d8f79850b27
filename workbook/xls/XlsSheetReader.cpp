#include "XlsSheetReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "BiffContinuedReader.h"
#include "BiffRecordIds.h"
#include "BiffRecordIterator.h"
#include "LittleEndian.h"
#include "workbook/sheet/ErrorValue.h"
#include "workbook/sheet/SheetBuilder.h"

namespace quillmere::workbook {

namespace {

constexpr std::uint32_t kLastColumn = 255;  // IV: BIFF8 sheets have 256 columns

// RkNumber (MS-XLS 2.5.217): a 30-bit integer or the high 30 bits of a
// double, optionally divided by 100.
double RkValue(std::uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        value = std::bit_cast<double>(static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32);
    }
    return (rk & 0x01) ? value / 100 : value;
}

class SheetRecords {
public:
    SheetRecords(const XlsGlobals& globals, std::string& error, MemoryBudget& budget,
                 const ReadProgress* stop)
        : globals_(globals), error_(error), budget_(budget), builder_(budget), stop_(stop) {}

    bool Read(std::span<const std::uint8_t> stream, std::uint32_t offset, SheetData& sheet);

private:
    bool Fail(const BiffRecord& record, const std::string& what) {
        error_ =
            "Workbook stream, record " + BiffRecordIterator::Describe(record.Id, record.Offset) + ": " + what;
        return false;
    }

    // A cell at rw, col (both from 0) with format index xf; false when col is
    // beyond the sheet.
    bool Place(const BiffRecord& record, std::uint32_t col, std::uint16_t xf, StoredCell& cell) {
        if (col > kLastColumn) return Fail(record, "column " + std::to_string(col + 1) + " beyond column IV");
        cell.Col = static_cast<std::uint16_t>(col + 1u);
        cell.Format = xf < globals_.XfFormats.size() ? globals_.XfFormats[xf] : FormatKind::Other;
        return true;
    }

    bool Number(const BiffRecord& record, std::uint16_t row, std::uint32_t col, std::uint16_t xf,
                double value) {
        StoredCell cell;
        if (!Place(record, col, xf, cell)) return false;
        cell.Type = StoredType::Number;
        cell.SetNumber(value);
        return Stored(record, builder_.Add(row + 1u, cell));
    }

    // What a cell's adding answered: false when the budget refused it.
    bool Stored(const BiffRecord& record, bool added) { return added || Fail(record, budget_.Refusal()); }

    bool Simple(const BiffRecord& record, std::uint16_t row, std::uint32_t col, std::uint16_t xf,
                StoredType type, std::uint8_t flag) {
        StoredCell cell;
        if (!Place(record, col, xf, cell)) return false;
        cell.Type = type;
        cell.Flag = flag;
        return Stored(record, builder_.Add(row + 1u, cell));
    }

    bool Text(const BiffRecord& record, std::uint16_t row, std::uint32_t col, std::uint16_t xf,
              std::u16string_view text) {
        StoredCell cell;
        if (!Place(record, col, xf, cell)) return false;
        return Stored(record, builder_.AddLocalString(row + 1u, cell, text));
    }

    bool Cell(const BiffRecord& record, BiffRecordIterator& records);
    bool Formula(const BiffRecord& record);

    const XlsGlobals& globals_;
    std::string& error_;
    MemoryBudget& budget_;
    SheetBuilder builder_;
    const ReadProgress* stop_;  // asked now and then whether to end the reading; may be null
    // A FORMULA whose text result comes in the following STRING record.
    bool stringPending_ = false;
    std::uint16_t pendingRow_ = 0, pendingCol_ = 0, pendingXf_ = 0;
    BiffRecord pendingRecord_;
};

bool SheetRecords::Formula(const BiffRecord& record) {
    // FORMULA (MS-XLS 2.4.127): rw, col, ixfe, then the cached result
    // (FormulaValue, 2.5.133): a double, or when its last two bytes are
    // 0xFFFF a tagged string, Boolean, error or empty string.
    const std::uint8_t* p = record.Data.data();
    const std::uint16_t row = ReadU16(p), col = ReadU16(p + 2), xf = ReadU16(p + 4);
    const std::uint8_t* value = p + 6;
    if (ReadU16(value + 6) != 0xFFFF) return Number(record, row, col, xf, ReadF64(value));
    switch (value[0]) {
        case 0:  // the text follows in a STRING record
            stringPending_ = true;
            pendingRow_ = row;
            pendingCol_ = col;
            pendingXf_ = xf;
            pendingRecord_ = record;
            return true;
        case 1:
            return Simple(record, row, col, xf, StoredType::Boolean, value[2] ? 1 : 0);
        case 2:
            return Simple(record, row, col, xf, StoredType::Error, KeptErrorCode(value[2]));
        case 3:
            return Text(record, row, col, xf, {});
        default:
            return Fail(record, "unknown formula result type " + std::to_string(value[0]));
    }
}

bool SheetRecords::Cell(const BiffRecord& record, BiffRecordIterator& records) {
    using namespace biff;
    const auto& d = record.Data;
    const std::uint8_t* p = d.data();
    auto need = [&](std::size_t size) { return d.size() >= size || Fail(record, "too short"); };

    if (stringPending_ &&
        (record.Id == kNumber || record.Id == kRk || record.Id == kMulRk || record.Id == kLabelSst ||
         record.Id == kLabel || record.Id == kRString || record.Id == kBlank || record.Id == kMulBlank ||
         record.Id == kBoolErr || record.Id == kFormula)) {
        // A text result whose STRING record never came reads as empty text
        // (SHRFMLA, ARRAY or TABLE may stand between FORMULA and STRING).
        stringPending_ = false;
        if (!Text(pendingRecord_, pendingRow_, pendingCol_, pendingXf_, {})) return false;
    }

    switch (record.Id) {
        case kNumber:  // MS-XLS 2.4.180
            return need(14) && Number(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), ReadF64(p + 6));
        case kRk:  // MS-XLS 2.4.220
            return need(10) &&
                   Number(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), RkValue(ReadU32(p + 6)));
        case kMulRk: {  // MS-XLS 2.4.175: rw, colFirst, (ixfe, RK) pairs, colLast
            if (!need(6) || (d.size() - 6) % 6 != 0) return Fail(record, "size does not fit its cells");
            const std::uint16_t row = ReadU16(p), first = ReadU16(p + 2);
            const std::size_t count = (d.size() - 6) / 6;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* rk = p + 4 + 6 * i;
                if (!Number(record, row, static_cast<std::uint32_t>(first + i), ReadU16(rk),
                            RkValue(ReadU32(rk + 2))))
                    return false;
            }
            return true;
        }
        case kLabelSst: {  // MS-XLS 2.4.149
            if (!need(10)) return false;
            const std::uint32_t index = ReadU32(p + 6);
            if (index >= globals_.SharedStrings.size())
                return Fail(record, "shared string " + std::to_string(index) +
                                        " out of range (the table holds " +
                                        std::to_string(globals_.SharedStrings.size()) + ")");
            StoredCell cell;
            if (!Place(record, ReadU16(p + 2), ReadU16(p + 4), cell)) return false;
            cell.Type = StoredType::SharedString;
            cell.Index = index;
            return Stored(record, builder_.Add(ReadU16(p) + 1u, cell));
        }
        case kLabel:      // MS-XLS 2.4.148: rw, col, ixfe, XLUnicodeString
        case kRString: {  // the same with formatting runs after the text
            if (!need(9)) return false;
            BiffContinuedReader reader(record, records);
            std::u16string text;
            if (!reader.Skip(6) ||
                !(record.Id == kLabel ? reader.UnicodeString(text) : reader.RichExtendedString(text)))
                return Fail(record, "text runs past the record");
            return Text(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), text);
        }
        case kBlank:  // MS-XLS 2.4.20: a cell with only a format
            return need(6) &&
                   Simple(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), StoredType::Blank, 0);
        case kMulBlank: {  // MS-XLS 2.4.174: rw, colFirst, ixfe..., colLast
            if (!need(6) || d.size() % 2 != 0) return Fail(record, "size does not fit its cells");
            const std::uint16_t row = ReadU16(p), first = ReadU16(p + 2);
            const std::size_t count = (d.size() - 6) / 2;
            for (std::size_t i = 0; i < count; ++i)
                if (!Simple(record, row, static_cast<std::uint32_t>(first + i), ReadU16(p + 4 + 2 * i),
                            StoredType::Blank, 0))
                    return false;
            return true;
        }
        case kBoolErr:  // MS-XLS 2.4.24: bBoolErr, fError
            if (!need(8)) return false;
            return p[7] ? Simple(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), StoredType::Error,
                                 KeptErrorCode(p[6]))
                        : Simple(record, ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), StoredType::Boolean,
                                 p[6] ? 1 : 0);
        case kFormula:
            return need(20) && Formula(record);
        case kString: {  // MS-XLS 2.4.268: the text result of the FORMULA before it
            if (!stringPending_) return true;
            stringPending_ = false;
            BiffContinuedReader reader(record, records);
            std::u16string text;
            if (!reader.UnicodeString(text)) return Fail(record, "text runs past the record");
            return Text(pendingRecord_, pendingRow_, pendingCol_, pendingXf_, text);
        }
        default:
            return true;
    }
}

bool SheetRecords::Read(std::span<const std::uint8_t> stream, std::uint32_t offset, SheetData& sheet) {
    using namespace biff;
    if (offset >= stream.size()) {
        error_ = "Workbook stream: the sheet's offset " + std::to_string(offset) +
                 " lies past the end of the stream";
        return false;
    }
    BiffRecordIterator records(stream, offset);
    BiffRecord record;
    if (!records.Next(record, error_)) {
        if (error_.empty())
            error_ = "Workbook stream: no record at the sheet's offset " + std::to_string(offset);
        return false;
    }
    // BOF (MS-XLS 2.4.21) of a BIFF8 worksheet (or dialog sheet).
    if (record.Id != kBof || record.Data.size() < 4)
        return Fail(record, "the sheet does not start with a BOF record");
    if (ReadU16(record.Data.data()) != kBiff8) return Fail(record, "the sheet is not in BIFF8");
    if (ReadU16(record.Data.data() + 2) != kWorksheetSubstream)
        return Fail(record, "the sheet is not a worksheet");

    // The substream runs to the next sheet's BOF or the end of the stream; a
    // cell record takes at least 10 bytes there, MULRK and MULBLANK aside.
    // Reserving for that many cells spares a large sheet the growing of its
    // buffers; past a million cells they grow as needed.
    std::size_t end = stream.size();
    for (std::uint32_t other : globals_.SheetOffsets)
        if (other > offset && other < end) end = other;
    builder_.Reserve(std::min<std::size_t>((end - offset) / 10, std::size_t{1} << 20));

    // Charts embedded in the sheet bring substreams of their own, BOF to EOF;
    // cells count only at depth 1.
    int depth = 1;
    StopQuestions stopQuestions(stop_);  // a step per record
    while (depth > 0) {
        if (stopQuestions.Step()) {
            error_ = "Workbook stream: the reading was stopped";
            return false;
        }
        if (!records.Next(record, error_)) {
            if (!error_.empty()) {
                error_ = "Workbook stream: " + error_;
                return false;
            }
            break;  // the stream ends without the sheet's EOF: keep what was read
        }
        if (record.Id == kBof) {
            ++depth;
        } else if (record.Id == kEof) {
            --depth;
        } else if (depth == 1 && !Cell(record, records)) {
            return false;
        }
    }
    if (stringPending_ && !Text(pendingRecord_, pendingRow_, pendingCol_, pendingXf_, {})) return false;
    if (builder_.Finish(&globals_.SharedStrings, sheet)) return true;
    error_ = "Workbook stream: " + budget_.Refusal();
    return false;
}

}  // namespace

bool ReadXlsSheet(std::span<const std::uint8_t> stream, std::uint32_t offset, const XlsGlobals& globals,
                  SheetData& sheet, std::string& error, MemoryBudget& budget, const ReadProgress* stop) {
    error.clear();
    SheetRecords reader(globals, error, budget, stop);
    return reader.Read(stream, offset, sheet);
}

}  // namespace quillmere::workbook
