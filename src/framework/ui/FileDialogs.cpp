#include "framework/ui/FileDialogs.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

namespace {

QPointer<QFileDialog>& OpenDialog() {
    static QPointer<QFileDialog> dialog;
    return dialog;
}

QPointer<QFileDialog>& SaveDialog() {
    static QPointer<QFileDialog> dialog;
    return dialog;
}

QFileDialog& Shared(QPointer<QFileDialog>& dialog, QFileDialog::AcceptMode mode) {
    if (!dialog) {
        dialog = new QFileDialog;
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setAcceptMode(mode);
        if (mode == QFileDialog::AcceptSave) dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    }
    return *dialog;
}

void Prepare(QFileDialog& dialog, const QString& filter, const QString& fileName, const QString& title) {
    const QString path = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    if (folder.isEmpty() || folder == QLatin1String("/")) folder = rtl::ProgramFolder();
    const QString name = slash >= 0 ? path.mid(slash + 1) : path;
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    const QString suffix = QFileInfo(name).suffix();
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(QtFilter(filter));
    dialog.setWindowTitle(title);
}

bool Run(QFileDialog& dialog) {
    if (FileDialogHook()) FileDialogHook()(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
}

}  // namespace

std::function<void(QFileDialog&)>& FileDialogHook() {
    static std::function<void(QFileDialog&)> hook;
    return hook;
}

QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i].trimmed();
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren > 0) description = description.left(paren).trimmed();
        filters << (description.isEmpty() ? patterns : description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.isEmpty() ? QStringLiteral("All files (*)") : filters.join(QStringLiteral(";;"));
}

bool OpenFileDlg(const QString& filter, QString& fileName) {
    QFileDialog& dialog = Shared(OpenDialog(), QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, filter, fileName, QStringLiteral("Deschide fisier"));
    for (;;) {
        if (!Run(dialog)) return false;
        fileName = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
        if (QFileInfo(fileName).isFile()) return true;
        ui::MultiLangMsgDlg(QStringLiteral("File not found!#") + fileName, QString(), ui::DialogKind::Error,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
    }
}

bool OpenFilesDlg(const QString& filter, const QString& fileName, QStringList* files) {
    if (!files) return false;
    files->clear();
    QFileDialog& dialog = Shared(OpenDialog(), QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    Prepare(dialog, filter, fileName, QStringLiteral("Deschide fisier"));
    if (!Run(dialog)) return false;
    for (const QString& f : dialog.selectedFiles()) files->append(QFileInfo(f).absoluteFilePath());
    return !files->isEmpty();
}

bool SaveFileDlg(const QString& filter, QString& fileName) {
    QFileDialog& dialog = Shared(SaveDialog(), QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, filter, fileName, QStringLiteral("Salveaza fisier"));
    if (!Run(dialog)) return false;
    QString chosen = dialog.selectedFiles().first();
    while (chosen.contains(QLatin1String("//"))) chosen.replace(QLatin1String("//"), QLatin1String("/"));
    while (chosen.contains(QLatin1String("\\\\"))) chosen.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    fileName = chosen;
    return true;
}

bool BrowseForFolder(QString& folder) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(folder.isEmpty() ? rtl::ProgramFolder() : folder);
    if (!Run(dialog)) return false;
    folder = dialog.selectedFiles().first();
    return true;
}

}  // namespace qox::forms
