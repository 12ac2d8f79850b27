#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere::workbook {

// What one cell hands over when it is read: the kinds of an OLE Automation
// VARIANT that a spreadsheet answers with for a cell's value.
enum class CellKind : std::uint8_t {
    Empty,     // a blank cell
    Number,    // Number
    Text,      // Text
    Boolean,   // Flag: 0 or 1
    Error,     // Flag: the error code (StoredType::Error's codes)
    Date,      // Number: an OLE Automation date, days from 30 December 1899
               // with the time of day as the fraction
    Currency,  // Currency: ten-thousandths, as OLE Automation CY
    Null,      // no value
};

// A cell value that owns nothing: Text views a string held by the sheet or
// the workbook, so it lives no longer than the reader that made it.
struct CellValue {
    CellKind Kind = CellKind::Empty;
    std::uint8_t Flag = 0;
    double Number = 0;
    std::int64_t Currency = 0;
    std::u16string_view Text;

    static CellValue OfNumber(double v) {
        CellValue c;
        c.Kind = CellKind::Number;
        c.Number = v;
        return c;
    }
    static CellValue OfText(std::u16string_view t) {
        CellValue c;
        c.Kind = CellKind::Text;
        c.Text = t;
        return c;
    }
    static CellValue OfBoolean(bool b) {
        CellValue c;
        c.Kind = CellKind::Boolean;
        c.Flag = b ? 1 : 0;
        return c;
    }
    static CellValue OfError(std::uint8_t code) {
        CellValue c;
        c.Kind = CellKind::Error;
        c.Flag = code;
        return c;
    }
    static CellValue OfDate(double oleDate) {
        CellValue c;
        c.Kind = CellKind::Date;
        c.Number = oleDate;
        return c;
    }
    static CellValue OfCurrency(std::int64_t tenThousandths) {
        CellValue c;
        c.Kind = CellKind::Currency;
        c.Currency = tenThousandths;
        return c;
    }
    static CellValue OfNull() {
        CellValue c;
        c.Kind = CellKind::Null;
        return c;
    }
};

}  // namespace quillmere::workbook
