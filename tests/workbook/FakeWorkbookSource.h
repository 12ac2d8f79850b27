/*
 * Gives tests cells and whole workbooks made in memory, with no file to read. The cell functions
 * fill a StoredCell for SheetBuilder, FakeWorkbook gathers the sheets, and FakeWorkbookSource
 * answers the WorkbookSource interface from its own copy of that book. FakeOpener wraps this for
 * CPfExcel and makes a new source on each call. A source copies the book when it is made, so later
 * changes to the book reach only sources made after them.
 */
#pragma once

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "workbook/CPfExcel.h"
#include "workbook/sheet/SheetBuilder.h"
#include "workbook/sheet/WorkbookSource.h"

namespace quillmere::test {

// Cells for SheetBuilder, column from 1.
inline workbook::StoredCell NumberCell(std::uint32_t col, double value,
                                       workbook::FormatKind format = workbook::FormatKind::Other) {
    workbook::StoredCell c;
    c.Col = col;
    c.Type = workbook::StoredType::Number;
    c.Format = format;
    c.Number = value;
    return c;
}
inline workbook::StoredCell SharedCell(std::uint32_t col, std::uint32_t index) {
    workbook::StoredCell c;
    c.Col = col;
    c.Type = workbook::StoredType::SharedString;
    // The index counts from 0, unlike the column.
    c.Index = index;
    return c;
}
inline workbook::StoredCell BooleanCell(std::uint32_t col, bool value) {
    workbook::StoredCell c;
    c.Col = col;
    c.Type = workbook::StoredType::Boolean;
    c.Flag = value ? 1 : 0;
    return c;
}
inline workbook::StoredCell ErrorCell(std::uint32_t col, std::uint8_t code) {
    workbook::StoredCell c;
    c.Col = col;
    c.Type = workbook::StoredType::Error;
    // Flag also holds the 1 or 0 of a boolean, so it means nothing without Type.
    c.Flag = code;
    return c;
}
// Sets the column alone and leaves Type at its default. It also serves as the base cell for
// SheetBuilder's AddLocalString.
inline workbook::StoredCell BlankCell(std::uint32_t col) {
    workbook::StoredCell c;
    c.Col = col;
    return c;
}

// A workbook described in memory: what the fake source answers.
struct FakeWorkbook {
    struct Sheet {
        workbook::SheetInfo Info;
        workbook::SheetData Data;  // SharedStrings is set when the sheet is loaded
        bool FailsToLoad = false;
        bool ThrowsOnLoad = false;
    };
    std::vector<Sheet> Sheets;
    workbook::StringTable SharedStrings;
    int Active = 0;
    bool Date1904 = false;

    // Adds a worksheet made by builder (or an empty one) and answers its index.
    int AddWorksheet(std::u16string name, workbook::SheetBuilder* builder = nullptr) {
        Sheet s;
        s.Info.Name = std::move(name);
        // No string table is passed here, as LoadSheet attaches the book's own.
        if (builder) s.Data = builder->Finish(nullptr);
        Sheets.push_back(std::move(s));
        return static_cast<int>(Sheets.size()) - 1;
    }
    // A chart sheet takes an index like a worksheet does, so it shifts the indices of the sheets
    // added after it.
    int AddChartSheet(std::u16string name) {
        Sheet s;
        s.Info.Name = std::move(name);
        s.Info.IsWorksheet = false;
        Sheets.push_back(std::move(s));
        return static_cast<int>(Sheets.size()) - 1;
    }
};

class FakeWorkbookSource : public workbook::WorkbookSource {
public:
    explicit FakeWorkbookSource(FakeWorkbook book) : book_(std::move(book)) {
        // Reads book_, because book has already been moved from.
        for (const auto& s : book_.Sheets) infos_.push_back(s.Info);
    }
    const std::vector<workbook::SheetInfo>& Sheets() const override { return infos_; }
    int ActiveSheet() const override { return book_.Active; }
    bool Date1904() const override { return book_.Date1904; }
    bool LoadSheet(int index, workbook::SheetData& sheet, std::string& error) override {
        // at() throws std::out_of_range for an index outside the list, a negative one included.
        const FakeWorkbook::Sheet& s = book_.Sheets.at(index);
        // Tested first, so a sheet with both flags set throws. Either way sheet is left untouched.
        if (s.ThrowsOnLoad) throw std::bad_alloc();
        if (s.FailsToLoad) {
            // The name counts from 1: index 0 reports sheet1.xml.
            error = "sheet" + std::to_string(index + 1) + ".xml: damaged";
            return false;
        }
        sheet = s.Data;
        // Must follow the copy, which overwrites the whole sheet. The pointer leads into this
        // source, so the sheet's shared strings last only as long as the source does.
        sheet.SharedStrings = &book_.SharedStrings;
        return true;
    }

private:
    FakeWorkbook book_;
    std::vector<workbook::SheetInfo> infos_;
};

// An opener that makes a fresh source of book for every Open and counts the
// times it is asked; a null book makes every Open fail like a missing file.
struct FakeOpener {
    std::shared_ptr<FakeWorkbook> Book;
    // Shared with the openers made from this object, so a test can still read the count after
    // handing one over.
    std::shared_ptr<int> Calls = std::make_shared<int>(0);

    workbook::CPfExcel::SourceOpener operator()() const {
        return [book = Book, calls = Calls](const std::string& path,
                                            std::string& error) -> std::unique_ptr<workbook::WorkbookSource> {
            // Counted before the null check, so failed opens count too.
            ++*calls;
            if (!book) {
                error = "cannot open " + path + ": No such file or directory";
                return nullptr;
            }
            return std::make_unique<FakeWorkbookSource>(*book);
        };
    }
};

}  // namespace quillmere::test
