#pragma once

#include <QObject>

namespace quillmere::ui::test {

// The window program's command line: workbooks to open, --help, --version
// and usage errors.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void answers();
};

}  // namespace quillmere::ui::test
