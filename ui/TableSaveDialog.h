#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace quillmere::ui {

// What a save writes: the types the save dialog offers, in its order.
enum class SaveType {
    CsvShiftJis,  // "csv (*.csv)": the system's code page, as ever
    CsvUtf8,      // "CSV UTF-8 (*.csv)": with the byte-order mark
    Xlsx,         // "Excel ブック (*.xlsx)"
};

struct SaveChoice {
    QString Path;
    SaveType Type = SaveType::CsvShiftJis;
};

// The save dialog, object name SaveDialog1: Qt's own file dialog for saving
// (it asks before it replaces a file), offering the three save types. A
// name typed without an extension gets the one of the type chosen. The type
// last saved in opens the dialog next time, also after a restart (the
// application's QSettings); before any save it is CSV in Shift-JIS under a
// Japanese window, CSV UTF-8 under an English one.
class TableSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TableSaveDialog(QWidget* parent);

    // Shows the dialog modally with lastFile (if any) as the name offered.
    // nullopt when cancelled. The type is the one chosen in the dialog,
    // unless the name's extension names another: "x.xlsx" is a workbook
    // whatever was chosen, "x.csv" under the workbook type a Shift-JIS CSV.
    std::optional<SaveChoice> Ask(const QString& lastFile);
};

}  // namespace quillmere::ui
