#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <utility>

#include "platform/dialogs/Dialogs.h"

namespace {
QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Information:
            return QMessageBox::Information;
        case Dialogs::Icon::Warning:
            return QMessageBox::Warning;
        case Dialogs::Icon::Error:
            return QMessageBox::Critical;
        case Dialogs::Icon::Question:
            return QMessageBox::Question;
        case Dialogs::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
// The file model writes its dates in the system's locale, which may not be the program's: the
// dialog shows them in the program's.
class ProgramLocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        static constexpr int kDateColumn = 3;
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)),
                                      QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// A save dialog that asks whether to replace an existing file only when the caller may take it:
// a refused file is answered at once, and the caller's refusal is the first thing the user sees.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
               Dialogs::FileRefused refused)
        : QFileDialog(parent, caption, dir, filter), refused_(std::move(refused)) {}

    void accept() override {
        const QStringList files = selectedFiles();
        refusedChoice_ = refused_ && !files.isEmpty() && refused_(files.first());
        setOption(DontConfirmOverwrite, refusedChoice_);
        QFileDialog::accept();
    }
    // Whether the caller refuses the file last chosen (asked once, at the choice).
    bool refusedChoice() const { return refusedChoice_; }

private:
    Dialogs::FileRefused refused_;
    bool refusedChoice_ = false;
};

std::unique_ptr<QSettings> openSettings(const QString& file) {
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    const QString app = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
}

// The kind of file of a filter: its patterns ("*.pdf"), the whole filter when it has none.
QString kindOf(const QString& filter) {
    const auto m = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(filter);
    return QStringLiteral("FileDialogs/") + (m.hasMatch() ? m.captured(1) : filter);
}

// Runs a modal dialog, then hands the keys back to the widget that had them: without that,
// a desktop that activates no window when the box closes leaves the keys to nobody, and
// the next click on a page gives them to whatever that page offers first.
template <class Dialog>
int execGivingKeysBack(Dialog& dialog) {
    const QPointer<QWidget> had = QApplication::focusWidget();
    const int result = dialog.exec();
    if (had && had->isVisible() && !QApplication::activeModalWidget()) {
        had->activateWindow();
        had->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}

}  // namespace

void QtDialogs::message(const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parent_);
    execGivingKeysBack(box);
}

bool QtDialogs::question(const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    return execGivingKeysBack(box) == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::inputQuery(const QString& caption, const QString& prompt,
                                             const QString& value) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::saveFileName(const QString& caption, const QString& dir,
                                               const QString& fileName, const QString& filter,
                                               const QString& defaultSuffix,
                                               const FileRefused& refused) {
    SaveDialog dlg(parent_, caption, dir.isEmpty() ? startFolder(filter) : dir, filter, refused);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultSuffix);
    dlg.selectFile(fileName);
    return runFileDialog(dlg, filter, [&dlg] { return dlg.refusedChoice(); });
}

std::optional<QString> QtDialogs::openFileName(const QString& caption, const QString& dir,
                                               const QString& filter) {
    QFileDialog dlg(parent_, caption, dir.isEmpty() ? startFolder(filter) : dir, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dlg, filter);
}

QString QtDialogs::startFolder(const QString& filter) const {
    const QString last = openSettings(settingsFile_)->value(kindOf(filter)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Qt's own dialog rather than the desktop's, so that its texts are the program's language.
std::optional<QString> QtDialogs::runFileDialog(QFileDialog& dialog, const QString& filter,
                                                const std::function<bool()>& refusedChoice) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ProgramLocaleDates(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString file = dialog.selectedFiles().first();
    // A refused file's folder is no place to start the next time.
    if (!refusedChoice || !refusedChoice())
        openSettings(settingsFile_)->setValue(kindOf(filter), QFileInfo(file).absolutePath());
    return file;
}
