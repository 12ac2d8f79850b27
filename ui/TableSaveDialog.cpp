/*
 * Asks for a file and a save type, and makes the two agree. Ask starts from the type remembered in
 * the settings, runs the dialog, lets the extension of the chosen name correct the chosen filter,
 * and remembers the outcome. Entry ties each type to its filter text, suffix and stored name, and
 * the lookups in both directions go through it.
 */
#include "TableSaveDialog.h"

#include <QSettings>
#include <QStringList>
#include <filesystem>

#include "InterfaceLanguage.h"
#include "core/export/SaveFormat.h"

namespace quillmere::ui {

namespace {

const QString kTypeKey = QStringLiteral("Save/Type");

// Filter is translated and so changes with the language; StoredName is fixed, which is why the
// settings hold that one. Suffix cannot identify a type, as both CSV types share "csv".
struct TypeEntry {
    SaveType Type;
    QString Filter;
    QString Suffix;
    QString StoredName;
};

// Built at each call: the filters are in the language installed now.
TypeEntry Entry(SaveType type) {
    switch (type) {
        case SaveType::CsvShiftJis:
            return {type, TableSaveDialog::tr("csv (*.csv)"), QStringLiteral("csv"), QStringLiteral("csv")};
        case SaveType::CsvUtf8:
            return {type, TableSaveDialog::tr("CSV UTF-8 (*.csv)"), QStringLiteral("csv"),
                    QStringLiteral("csvUtf8")};
        case SaveType::Xlsx:
            break;
    }
    return {SaveType::Xlsx, TableSaveDialog::tr("Excel ブック (*.xlsx)"), QStringLiteral("xlsx"),
            QStringLiteral("xlsx")};
}

// The order of the filters in the dialog, and of the search in the lookups below.
constexpr SaveType kTypes[] = {SaveType::CsvShiftJis, SaveType::CsvUtf8, SaveType::Xlsx};

// Compares the whole filter text, so the translated filters must differ from one another; of two
// equal ones the first would win. An unknown text counts as Shift-JIS CSV.
SaveType TypeOfFilter(const QString& filter) {
    for (SaveType type : kTypes)
        if (Entry(type).Filter == filter) return type;
    return SaveType::CsvShiftJis;
}

SaveType RememberedType() {
    const QString stored = QSettings().value(kTypeKey).toString();
    for (SaveType type : kTypes)
        if (Entry(type).StoredName == stored) return type;
    // Shift-JIS is what a Japanese spreadsheet opens as it stands; elsewhere
    // only UTF-8 with its byte-order mark keeps the texts.
    return InterfaceLanguage() == Language::Japanese ? SaveType::CsvShiftJis : SaveType::CsvUtf8;
}

}  // namespace

TableSaveDialog::TableSaveDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("SaveDialog1"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (SaveType type : kTypes) filters << Entry(type).Filter;
    setNameFilters(filters);
    // Qt's own dialog, as the open dialogs: it speaks the loaded Japanese
    // translation everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setSizeGripEnabled(true);
    // filterSelected reports a choice made by the user, so Ask sets the suffix for the starting
    // filter itself.
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString& filter) { setDefaultSuffix(Entry(TypeOfFilter(filter)).Suffix); });
}

std::optional<SaveChoice> TableSaveDialog::Ask(const QString& lastFile) {
    const TypeEntry remembered = Entry(RememberedType());
    selectNameFilter(remembered.Filter);
    setDefaultSuffix(remembered.Suffix);
    if (!lastFile.isEmpty()) selectFile(lastFile);
    // A cancelled dialog leaves the remembered type as it was.
    if (exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return std::nullopt;

    SaveChoice choice{files.front(), TypeOfFilter(selectedNameFilter())};
    const std::optional<SaveFormat> byName =
        SaveFormatOfName(std::filesystem::path(choice.Path.toStdU16String()));
    // The name wins over the filter: "a.xlsx" under a CSV filter becomes Xlsx, and "a.csv" under
    // the Excel filter becomes Shift-JIS CSV. Under the UTF-8 filter "a.csv" stays UTF-8, since
    // the name does not tell the two CSV types apart. With any other name the filter decides.
    if (byName == SaveFormat::Xlsx)
        choice.Type = SaveType::Xlsx;
    else if (byName == SaveFormat::Csv && choice.Type == SaveType::Xlsx)
        choice.Type = SaveType::CsvShiftJis;
    // Stores the corrected type, not the filter picked, so the next dialog opens with what this
    // one returned.
    QSettings().setValue(kTypeKey, Entry(choice.Type).StoredName);
    return choice;
}

}  // namespace quillmere::ui
