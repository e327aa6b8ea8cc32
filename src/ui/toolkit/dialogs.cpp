/*
 * Implements the dialog service with Qt: each method builds a modal QMessageBox, QDialog form or
 * QFileDialog over the active window and maps the button pressed to the service's answer types.
 * Dialogs() returns the service installed through SetDialogs, or a process-wide Qt service when
 * none is installed. QtFileFilter turns "description|pattern" pairs into Qt's ";;"-joined name
 * filters, which RunFileDialog applies together with the default suffix stripped by Suffix.
 */
#include "ui/toolkit/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace tarvane {

namespace {

// The service installed by SetDialogs; null selects the Qt dialogs. It is not owned here.
TDialogService* GInstalledDialogs = nullptr;

QString Q(const std::string& AText) {
    return QString::fromStdString(AText);
}

QString DialogTitle() {
    return QGuiApplication::applicationDisplayName();
}

// "*.iff", ".iff" and "iff" all name the suffix "iff".
QString Suffix(const std::string& ADefaultExt) {
    QString suffix = Q(ADefaultExt).trimmed();
    // Strips every leading star and dot, so "*.iff" becomes ".iff" and then "iff"; an empty
    // DefaultExt stays empty.
    while (suffix.startsWith('*') || suffix.startsWith('.'))
        suffix.remove(0, 1);
    return suffix;
}

bool RunFileDialog(const TFileDialogOptions& AOptions, QFileDialog::AcceptMode AMode, std::string& AFileName) {
    QFileDialog dialog(QApplication::activeWindow(), Q(AOptions.Title));
    dialog.setAcceptMode(AMode);
    // Opening accepts only a file that exists; saving also accepts a new name.
    dialog.setFileMode(AMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!AOptions.Filter.empty())
        dialog.setNameFilter(Q(QtFileFilter(AOptions.Filter)));
    dialog.setDefaultSuffix(Suffix(AOptions.DefaultExt));
    if (!AOptions.FileName.empty())
        dialog.selectFile(Q(AOptions.FileName));
    // On cancel, or when nothing is selected, AFileName keeps its old value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Both file modes select one file, so only the first entry is taken.
    AFileName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

} // namespace

void TQtDialogService::ShowMessage(const std::string& AText) {
    QMessageBox::information(QApplication::activeWindow(), DialogTitle(), Q(AText));
}

void TQtDialogService::ShowError(const std::string& AText) {
    QMessageBox::critical(QApplication::activeWindow(), DialogTitle(), Q(AText));
}

TDialogAnswer TQtDialogService::Confirm(const std::string& AQuestion) {
    QMessageBox box(QMessageBox::Question, DialogTitle(), Q(AQuestion), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TDialogAnswer::Yes;
    case QMessageBox::No:
        return TDialogAnswer::No;
    // Any other result than Yes or No, such as the box closed another way, counts as Cancel.
    default:
        return TDialogAnswer::Cancel;
    }
}

TSaveChangesAnswer TQtDialogService::ConfirmSaveChanges(const std::string& AQuestion) {
    QMessageBox box(QMessageBox::Warning, DialogTitle(), Q(AQuestion),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TSaveChangesAnswer::Save;
    case QMessageBox::Discard:
        return TSaveChangesAnswer::Discard;
    default:
        return TSaveChangesAnswer::Cancel;
    }
}

bool TQtDialogService::InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts,
                                  std::vector<std::string>& AValues) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Q(ACaption));
    // The form, edits and buttons are children of the stack dialog and are destroyed with it on
    // return.
    auto* form = new QFormLayout(&dialog);
    std::vector<QLineEdit*> edits;
    for (size_t i = 0; i < APrompts.size(); ++i) {
        // Prompt i is prefilled with AValues[i] when that exists, else left empty.
        auto* edit = new QLineEdit(i < AValues.size() ? Q(AValues[i]) : QString(), &dialog);
        edit->setMinimumWidth(280);
        form->addRow(Q(APrompts[i]), edit);
        edits.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // On cancel AValues is left exactly as passed in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // AValues is rebuilt, so after OK it holds one text per prompt, and values beyond the prompt
    // count are dropped.
    AValues.clear();
    for (QLineEdit* edit : edits)
        AValues.push_back(edit->text().toStdString());
    return true;
}

bool TQtDialogService::OpenFileName(const TFileDialogOptions& AOptions, std::string& AFileName) {
    return RunFileDialog(AOptions, QFileDialog::AcceptOpen, AFileName);
}

bool TQtDialogService::SaveFileName(const TFileDialogOptions& AOptions, std::string& AFileName) {
    return RunFileDialog(AOptions, QFileDialog::AcceptSave, AFileName);
}

TDialogService& Dialogs() {
    // Built on first call and kept for the process; it stays in use whenever nothing is installed.
    static TQtDialogService qtDialogs;
    return GInstalledDialogs ? *GInstalledDialogs : qtDialogs;
}

TDialogService* SetDialogs(TDialogService* AService) {
    TDialogService* previous = GInstalledDialogs;
    GInstalledDialogs = AService;
    return previous;
}

std::string QtFileFilter(const std::string& AFilter) {
    const QStringList parts = Q(AFilter).split('|');
    QStringList filters;
    // Steps over pairs; i + 1 < size ensures both halves exist. "Inventory (*.iff)|*.iff|All|*.*"
    // gives "Inventory (*.iff)" unchanged and "All (*.*)", joined as "Inventory (*.iff);;All
    // (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates the patterns of one filter with spaces: "*.iff;*.bak" becomes "*.iff
        // *.bak".
        patterns.replace(';', ' ');
        // Qt takes the patterns from the parentheses that end the description.
        if (description.endsWith('(' + patterns + ')'))
            filters << description;
        else
            filters << description + " (" + patterns + ')';
    }
    // An odd trailing part is kept as a bare pattern, so "*.iff" alone yields "*.iff"; an empty
    // trailing part, as in "A|*.a|", is dropped.
    if (parts.size() % 2 != 0 && !parts.constLast().trimmed().isEmpty())
        filters << parts.constLast().trimmed(); // a pattern without description
    return filters.join(QStringLiteral(";;")).toStdString();
}

} // namespace tarvane
