#include "ui/QuillmereApplication.h"

int main(int argc, char** argv) {
    quillmere::ui::QuillmereApplication app(argc, argv);
    return quillmere::ui::RunProgram(app);
}
