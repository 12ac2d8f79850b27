#pragma once

#include <QObject>
#include <QTemporaryDir>

namespace quillmere::ui::test {

// The window program's command line: workbooks to open, --help, --version
// and usage errors; the window's start with the workbooks.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void answers();
    void startFiles_data();
    void startFiles();

private:
    QTemporaryDir dir_;
};

}  // namespace quillmere::ui::test
