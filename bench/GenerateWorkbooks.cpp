// Writes a survey-export-like workbook of N rows x 25 columns, for the
// benchmarks and for trying the program on a large file:
//   quillmere_generate_workbook ROWS OUTPUT.xlsx
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormsWorkbook.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROWS OUTPUT.xlsx\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long rows = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || rows < 0 || rows > 1048575) {
        std::fprintf(stderr, "ROWS must be a number from 0 to 1048575\n");
        return 2;
    }
    std::string error;
    if (!quillmere::bench::WriteFormsWorkbook(argv[2], static_cast<int>(rows), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
