#include "CellValueOf.h"

#include <cmath>

namespace quillmere::workbook {

namespace {

// 1 January 1904 as an OLE date.
constexpr double kOle1904Epoch = 1462;
// The day after 31 December 9999, the last day an OLE date can hold.
constexpr double kOleDateEnd = 2958466;
// The day the 1900 date system invented: 29 February 1900 is serial 60.
constexpr double kFictitiousLeapDay = 60;

}  // namespace

bool OleDateFromSerial(double serial, bool date1904, double& oleDate) {
    if (!(serial >= 0)) return false;  // negative or NaN
    double ole;
    if (serial < 1)
        ole = serial;  // a time of day alone
    else if (date1904)
        ole = serial + kOle1904Epoch;
    else if (serial < kFictitiousLeapDay)
        ole = serial + 1;
    else if (serial < kFictitiousLeapDay + 1)
        return false;
    else
        ole = serial;
    if (!(ole < kOleDateEnd)) return false;  // also infinity
    oleDate = ole;
    return true;
}

bool CurrencyFromNumber(double value, std::int64_t& tenThousandths) {
    // Scaled in double and then rounded, as the platform does; nearbyint
    // rounds half to even in the default rounding mode.
    const double scaled = std::nearbyint(value * 10000.0);
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!(scaled >= -kLimit && scaled < kLimit)) return false;
    tenThousandths = static_cast<std::int64_t>(scaled);
    return true;
}

CellValue Value2Of(const SheetData& sheet, const StoredCell* cell) {
    if (!cell) return {};
    switch (cell->Type) {
        case StoredType::Blank:
            return {};
        case StoredType::Number:
            return CellValue::OfNumber(cell->Number());
        case StoredType::SharedString:
        case StoredType::LocalString:
            return CellValue::OfText(sheet.StringOf(*cell));
        case StoredType::Boolean:
            return CellValue::OfBoolean(cell->Flag != 0);
        case StoredType::Error:
            return CellValue::OfError(cell->Flag);
    }
    return CellValue::OfNull();
}

CellValue ValueOf(const SheetData& sheet, const StoredCell* cell, bool date1904) {
    if (cell && cell->Type == StoredType::Number) {
        if (cell->Format == FormatKind::Date) {
            double ole;
            if (OleDateFromSerial(cell->Number(), date1904, ole)) return CellValue::OfDate(ole);
        } else if (cell->Format == FormatKind::Currency) {
            std::int64_t cy;
            if (CurrencyFromNumber(cell->Number(), cy)) return CellValue::OfCurrency(cy);
        }
    }
    return Value2Of(sheet, cell);
}

}  // namespace quillmere::workbook
