// Writes the workbooks of the benchmarks, for them and for trying the
// program on large files:
//   quillmere_generate_workbook ROWS OUTPUT.xlsx         a survey export, ROWS x 25
//   quillmere_generate_workbook roster ROWS OUTPUT.xlsx  a roster, ROWS members x 8
// Response row r comes from roster member r.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormsWorkbook.h"
#include "RosterWorkbook.h"

int main(int argc, char** argv) {
    const bool roster = argc == 4 && std::string(argv[1]) == "roster";
    if (argc != 3 && !roster) {
        std::fprintf(stderr, "usage: %s [roster] ROWS OUTPUT.xlsx\n", argv[0]);
        return 2;
    }
    const char* rowsArg = argv[argc - 2];
    const char* output = argv[argc - 1];
    char* end = nullptr;
    const long rows = std::strtol(rowsArg, &end, 10);
    if (*end != '\0' || rows < 0 || rows > 1048575) {
        std::fprintf(stderr, "ROWS must be a number from 0 to 1048575\n");
        return 2;
    }
    std::string error;
    const bool written = roster ? quillmere::bench::WriteRosterWorkbook(output, static_cast<int>(rows), error)
                                : quillmere::bench::WriteFormsWorkbook(output, static_cast<int>(rows), error);
    if (!written) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
