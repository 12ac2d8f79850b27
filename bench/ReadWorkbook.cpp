// Reads each workbook named as the tally does before it looks at a cell:
// opens it and loads its active sheet into memory, nothing more. The time
// of reading alone, beside the inflate floor (quillmere_inflate_parts) and
// quillmere-cli dump, which also turns every cell into text.
//
//   quillmere_read_workbook roster.xlsx responses.xlsx
//
// Prints the cells of each sheet; exit status 1 when a workbook does not read.
#include <cstdio>
#include <string>

#include "workbook/OpenWorkbookSource.h"

int main(int argc, char** argv) {
    using namespace quillmere::workbook;
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillmere_read_workbook FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::string error;
        auto source = OpenWorkbookSource(argv[i], error);
        SheetData sheet;
        if (!source || !source->LoadSheet(source->ActiveSheet(), sheet, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %zu cells, %d rows x %d columns\n", argv[i], sheet.Cells.size(), sheet.RowCount,
                    sheet.ColCount);
    }
    return 0;
}
