#include "SheetPart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "IsoDate.h"
#include "ParsePart.h"
#include "PlainMarkup.h"
#include "Styles.h"
#include "XlsxLimits.h"
#include "XlsxText.h"
#include "XmlHandler.h"
#include "ZipArchive.h"
#include "workbook/sheet/CellReference.h"
#include "workbook/sheet/ErrorValue.h"
#include "workbook/sheet/SheetBuilder.h"

namespace quillmere::workbook {

namespace {

// The t attribute of a cell (ST_CellType, 18.18.11): how its v element reads.
enum class CellTypeAttribute { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

bool ParseCellType(std::string_view t, CellTypeAttribute& type) {
    if (t.empty() || t == "n")
        type = CellTypeAttribute::Number;
    else if (t == "s")
        type = CellTypeAttribute::SharedString;
    else if (t == "str")
        type = CellTypeAttribute::FormulaString;
    else if (t == "inlineStr")
        type = CellTypeAttribute::InlineString;
    else if (t == "b")
        type = CellTypeAttribute::Boolean;
    else if (t == "e")
        type = CellTypeAttribute::Error;
    else if (t == "d")
        type = CellTypeAttribute::Date;
    else
        return false;
    return true;
}

std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A plain decimal, [-]digits[.digits], as most of a sheet's numbers are
// written (counts, codes, dates and times as serial numbers). When its
// digits without the point make at most 2^53 and at most 22 of them follow
// the point, it is that whole number divided by a power of ten, both exact
// as doubles, so the one rounding of the division gives the nearest double,
// as std::from_chars does (Clinger's fast path). False for anything else.
bool ParsePlainDecimal(std::string_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    std::uint64_t whole = 0;
    int digits = 0;
    int afterPoint = -1;  // digits after the point; -1 without one
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit <= 9) {
            if (++digits > 19) return false;  // beyond what 64 bits hold
            whole = whole * 10 + digit;
            if (afterPoint >= 0) ++afterPoint;
        } else if (*p == '.' && afterPoint < 0 && p > first) {
            afterPoint = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || afterPoint == 0 || whole > (std::uint64_t{1} << 53) || afterPoint > 22) return false;
    const double magnitude = static_cast<double>(whole) / kPowersOfTen[afterPoint < 0 ? 0 : afterPoint];
    value = negative ? -magnitude : magnitude;
    return true;
}

// xsd:double as Excel writes it; the leading "+" std::from_chars refuses.
bool ParseNumber(std::string_view text, double& value) {
    if (!text.empty() && (text.front() <= ' ' || text.back() <= ' ')) text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    if (ParsePlainDecimal(text, value)) return true;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseIndex(std::string_view text, std::uint32_t& value) {
    // Up to nine digits, as nearly every index and style is written, cannot
    // overflow: read at once.
    if (!text.empty() && text.size() <= 9) {
        std::uint32_t n = 0;
        bool digits = true;
        for (const char c : text) {
            const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
            digits &= digit <= 9;
            n = n * 10 + digit;
        }
        if (digits) {
            value = n;
            return true;
        }
    }
    if (!text.empty() && (text.front() <= ' ' || text.back() <= ' ')) text = Trimmed(text);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

class SheetHandler : public XmlHandler {
public:
    static constexpr int kRowDepth = 3;  // row, c, v

    SheetHandler(const SheetContext& context, MemoryBudget& budget)
        : context_(context), budget_(budget), builder_(budget) {}

    SheetBuilder& Builder() { return builder_; }

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        ++depth_;
        if (!inSheetData_) {
            if (SameName(name, "sheetData")) {
                inSheetData_ = true;
                MarkupDepth = kRowDepth;
            }
            return;
        }
        if (inCell_) {
            StartInCell(name);
            return;
        }
        if (SameName(name, "c")) {
            cellDepth_ = depth_ - 1;
            bool found = false;
            const std::string_view r = attributes.Get("r", &found);
            StartCell(r, found, attributes.Get("t"), attributes.Get("s"));
        } else if (SameName(name, "row")) {
            bool found = false;
            const std::string_view r = attributes.Get("r", &found);
            StartRow(r, found);
        }
    }

    void EndElement(std::string_view name) override {
        --depth_;
        if (!inSheetData_) return;
        if (inCell_) {
            if (depth_ == cellDepth_) {
                EndCell(value_);
            } else if (SameName(name, "v")) {
                inValue_ = false;
            } else if (SameName(name, "t")) {
                inText_ = false;
            } else if (SameName(name, "rPh")) {
                if (phonetic_ > 0) --phonetic_;
            } else if (SameName(name, "is")) {
                inInline_ = false;
            }
            return;
        }
        if (SameName(name, "sheetData")) {
            inSheetData_ = false;
            MarkupDepth = 0;
        }
    }

    // The plain rows and cells at the start of markup, read as their events
    // would be.
    std::size_t TakeMarkup(std::string_view markup) override {
        std::size_t taken = 0;
        while (!Failed()) {
            const std::string_view rest = markup.substr(taken);
            if (ReadPlainCell(rest, rowCells_[0])) {
                TakeCell(rowCells_[0]);
                taken += rowCells_[0].Length;
            } else if (ReadPlainRow(rest, plainRow_, rowCells_)) {
                TakeRow(rest.data(), plainRow_);
                taken += plainRow_.Length;
            } else {
                break;
            }
        }
        return taken;
    }

    void Text(std::string_view text) override {
        if (inValue_) {
            if (!budget_.MakeRoom(value_, text.size())) return Fail(budget_.Refusal());
            value_.append(text);
        } else if (inText_) {
            if (!budget_.MakeRoom(inlineText_, text.size())) return Fail(budget_.Refusal());
            inlineText_.append(text);
            if (inlineText_.size() > kMaxTextUnits) Fail("inline string beyond the reader's text bound");
        } else {
            return;
        }
        if (value_.size() > kMaxTextUnits) Fail("cell value beyond the reader's text bound");
    }

private:
    // Each step where its events would have come: the start tag, the
    // value's text, the end tag.
    void TakeCell(const PlainCell& cell) {
        MarkupAt = cell.At;
        StartCell(cell.R, cell.HasR, cell.T, cell.S);
        std::string_view value;
        if (!Failed() && cell.HasValue) {
            hasValue_ = true;
            // A value the reused buffer has room for is read where it
            // stands: the copy would neither take nor be refused memory.
            if (cell.Value.size() <= value_.capacity()) {
                value = cell.Value;
            } else {
                MarkupAt = cell.ValueAt;
                inValue_ = true;
                Text(cell.Value);
                inValue_ = false;
                value = value_;
            }
        }
        MarkupAt = cell.EndAt;
        if (!Failed()) EndCell(value);
        MarkupAt = nullptr;
    }

    void TakeRow(const char* start, const PlainRow& row) {
        MarkupAt = start;
        StartRow(row.R, row.HasR);
        MarkupAt = nullptr;
        for (std::size_t k = 0; k < row.CellCount && !Failed(); ++k) TakeCell(rowCells_[k]);
    }

    // A row element with its r attribute (when found).
    void StartRow(std::string_view r, bool found) {
        if (!found) {
            row_ = row_ + 1;
        } else {
            std::uint32_t value = 0;
            const ReferenceResult result = ParseRowNumber(Trimmed(r), value);
            if (result != ReferenceResult::Ok) {
                Fail(result == ReferenceResult::OutOfRange
                         ? "row " + std::string(r) + " beyond row " + std::to_string(kMaxRow)
                         : "malformed row number \"" + std::string(r) + "\"");
                return;
            }
            row_ = value;
        }
        if (row_ > kMaxRow) {
            Fail("row beyond row " + std::to_string(kMaxRow));
            return;
        }
        cellRow_ = row_;
        col_ = 0;
        CheckStop();
    }

    // A stop asked for while the sheet is parsed ends it within a few
    // thousand rows (or cells, for a sheet of a few long rows) instead of at
    // its end.
    void CheckStop() {
        if (stopQuestions_.Step()) Fail("the reading was stopped");
    }

    // A c element with its r (when found), t and s attributes.
    void StartCell(std::string_view r, bool found, std::string_view t, std::string_view s) {
        inCell_ = true;
        MarkupDepth = 0;
        hasValue_ = false;
        hasInline_ = false;
        value_.clear();
        inlineText_.clear();

        if (found) {
            std::uint32_t row = 0, col = 0;
            const ReferenceResult result = ParseCellReference(r, row, col);
            if (result != ReferenceResult::Ok) {
                Fail(result == ReferenceResult::OutOfRange
                         ? "cell reference " + std::string(r) + " beyond " +
                               FormatCellReference(kMaxRow, kMaxCol)
                         : "malformed cell reference \"" + std::string(r) + "\"");
                return;
            }
            cellRow_ = row;
            col_ = col;
        } else {
            if (cellRow_ == 0) cellRow_ = 1;  // a cell before any row element
            if (++col_ > kMaxCol) {
                Fail("cell beyond column " + ColumnLetters(kMaxCol));
                return;
            }
        }
        if (!ParseCellType(t, type_)) {
            Fail("unknown cell type \"" + std::string(t) + "\"");
            return;
        }
        std::uint32_t style = 0;
        format_ = ParseIndex(s, style) ? context_.CellStyles->KindOf(style) : FormatKind::Other;
    }

    void StartInCell(std::string_view name) {
        if (depth_ == cellDepth_ + 2) {
            if (SameName(name, "v")) {
                inValue_ = true;
                hasValue_ = true;
            } else if (SameName(name, "is")) {
                inInline_ = true;
                hasInline_ = true;
            }
        } else if (inInline_) {
            if (SameName(name, "rPh"))
                ++phonetic_;
            else if (SameName(name, "t") && phonetic_ == 0)
                inText_ = true;
        }
    }

    // value: the text of v, as read.
    void EndCell(std::string_view value) {
        inCell_ = inValue_ = inInline_ = inText_ = false;
        MarkupDepth = inSheetData_ ? kRowDepth : 0;
        phonetic_ = 0;
        if (Failed()) return;
        CheckStop();
        if (Failed()) return;
        if (builder_.CellCount() >= kMaxCellsPerSheet) {
            Fail("more than " + std::to_string(kMaxCellsPerSheet) + " cells in one sheet");
            return;
        }
        StoredCell cell;
        cell.Col = static_cast<std::uint16_t>(col_);
        cell.Format = format_;
        if (type_ == CellTypeAttribute::InlineString && (hasInline_ || hasValue_)) {
            AddText(hasInline_ ? std::string_view(inlineText_) : value, cell);
            return;
        }
        // A styled cell, or a formula without a cached value; an empty v
        // holds no value either, except as an empty formula string.
        if (!hasValue_ || (type_ != CellTypeAttribute::FormulaString && Trimmed(value).empty())) {
            Add(cell);
            return;
        }
        double number = 0;  // the cell keeps its number as bytes
        switch (type_) {
            case CellTypeAttribute::Number:
                cell.Type = StoredType::Number;
                if (!ParseNumber(value, number)) return Fail("not a number: \"" + Shown(value) + "\"");
                cell.SetNumber(number);
                break;
            case CellTypeAttribute::SharedString: {
                std::uint32_t index = 0;
                if (!ParseIndex(value, index))
                    return Fail("malformed shared-string index \"" + Shown(value) + "\"");
                const std::size_t count = context_.SharedStrings ? context_.SharedStrings->size() : 0;
                if (index >= count)
                    return Fail("shared-string index " + std::to_string(index) + " out of range (" +
                                std::to_string(count) + " shared strings)");
                cell.Type = StoredType::SharedString;
                cell.Index = index;
                break;
            }
            case CellTypeAttribute::FormulaString:
            case CellTypeAttribute::InlineString:
                AddText(value, cell);
                return;
            case CellTypeAttribute::Boolean: {
                const std::string_view v = Trimmed(value);
                if (v != "0" && v != "1" && v != "true" && v != "false")
                    return Fail("not a Boolean: \"" + Shown(value) + "\"");
                cell.Type = StoredType::Boolean;
                cell.Flag = v == "1" || v == "true" ? 1 : 0;
                break;
            }
            case CellTypeAttribute::Error:
                cell.Type = StoredType::Error;
                cell.Flag = ErrorCodeOfName(Trimmed(value));
                break;
            case CellTypeAttribute::Date:
                cell.Type = StoredType::Number;
                if (!IsoDateSerial(Trimmed(value), context_.Date1904, number))
                    return Fail("not an ISO 8601 date: \"" + Shown(value) + "\"");
                cell.SetNumber(number);
                break;
        }
        Add(cell);
    }

    void Add(const StoredCell& cell) {
        if (!builder_.Add(cellRow_, cell)) Fail(budget_.Refusal());
    }

    void AddText(std::string_view utf8, StoredCell cell) {
        localUnits_ += utf8.size();
        if (localUnits_ > kMaxTextUnits) return Fail("cell texts beyond the reader's text bound");
        // Decoded into a reused buffer, then kept in the sheet's strings.
        text_.clear();
        if (!budget_.MakeRoom(text_, utf8.size())) return Fail(budget_.Refusal());
        AppendXstringText(utf8, text_);
        if (!builder_.AddLocalString(cellRow_, cell, text_)) Fail(budget_.Refusal());
    }

    static std::string Shown(std::string_view text) {
        return text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
    }

    const SheetContext& context_;
    MemoryBudget& budget_;
    SheetBuilder builder_;

    int depth_ = 0;
    int cellDepth_ = 0;  // depth_ outside the current c element
    bool inSheetData_ = false;

    std::uint32_t row_ = 0;      // the current row element's number
    std::uint32_t cellRow_ = 0;  // the row of the current or last cell
    std::uint32_t col_ = 0;      // the column of the current or last cell

    bool inCell_ = false;
    CellTypeAttribute type_ = CellTypeAttribute::Number;
    FormatKind format_ = FormatKind::Other;
    bool hasValue_ = false;
    bool hasInline_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    bool inText_ = false;
    int phonetic_ = 0;
    // A row read from the markup, and its cells: as many as a row of a
    // survey or a roster holds; a longer row is read cell by cell.
    PlainRow plainRow_;
    std::array<PlainCell, 64> rowCells_;
    std::string value_;       // text of v, reused from cell to cell
    std::string inlineText_;  // joined t runs of is
    std::u16string text_;     // a cell's text, decoded
    std::size_t localUnits_ = 0;

    StopQuestions stopQuestions_{context_.Stop};  // a step per row and per cell
};

}  // namespace

bool ReadSheetPart(const ZipArchive& archive, const std::string& partName, const SheetContext& context,
                   SheetData& sheet, std::string& error, XmlReader reader) {
    MemoryBudget defaultBudget;
    SheetHandler handler(context, context.Budget ? *context.Budget : defaultBudget);
    // Room for the cells at once instead of doubling step by step (each step
    // copies every cell so far and touches fresh pages): a cell takes some
    // 30 to 40 bytes of XML. The declared size is a hint only, so the room
    // is bounded; a sheet with more cells grows as before.
    constexpr std::uint64_t kBytesPerCell = 32;
    constexpr std::uint64_t kMaxReserved = std::uint64_t{4} << 20;
    handler.Builder().Reserve(
        static_cast<std::size_t>(std::min(archive.DeclaredSize(partName) / kBytesPerCell, kMaxReserved)));
    if (!ParsePart(archive, partName, handler, error, reader)) return false;
    if (handler.Builder().Finish(context.SharedStrings, sheet)) return true;
    error = partName + ": " + (context.Budget ? *context.Budget : defaultBudget).Refusal();
    return false;
}

}  // namespace quillmere::workbook
