// Writes the reader's .xlsx fixture to the path given, for the CLI tests.
#include "fixtures/ReaderWorkbook.h"

int main(int argc, char** argv) { return argc == 2 && quillmere::test::WriteReaderFixture(argv[1]) ? 0 : 1; }
