#pragma once
#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

// Every message box, input box and file dialog of the program goes through this interface,
// so that tests can script the answers and read what was shown.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    virtual ~Dialogs() = default;

    // Plain message with one OK button.
    virtual void message(const QString& text, const QString& caption, Icon icon = Icon::None) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString& text, const QString& caption,
                          Icon icon = Icon::Question) = 0;
    // Input box; empty optional when cancelled.
    virtual std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                              const QString& value) = 0;
    // Tells a file the caller will refuse, whatever the user says.
    using FileRefused = std::function<bool(const QString& file)>;
    // File dialogs; empty optional when cancelled. filter in Qt form ("Name (*.ext)"). A file
    // to save that refused (when given) refuses is answered at once, without asking whether to
    // replace it: the caller tells the user why.
    virtual std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                                const QString& fileName, const QString& filter,
                                                const QString& defaultSuffix,
                                                const FileRefused& refused = {}) = 0;
    virtual std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                                const QString& filter) = 0;
};

// The real dialogs, owned by a parent window (may be null). A file dialog asked for no folder
// opens in the folder last used for its kind of file (the patterns of its filter), kept in the
// settings file across runs, else in the user's documents folder; the folder of a refused file
// is not kept.
class QtDialogs : public Dialogs {
public:
    // settingsFile: an ini file; empty: the application's own user settings.
    explicit QtDialogs(QWidget* parent = nullptr, const QString& settingsFile = QString())
        : parent_(parent), settingsFile_(settingsFile) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void message(const QString& text, const QString& caption, Icon icon) override;
    bool question(const QString& text, const QString& caption, Icon icon = Icon::Question) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& fileName, const QString& filter,
                                        const QString& defaultSuffix,
                                        const FileRefused& refused = {}) override;
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override;

    // The folder a file dialog of this filter opens in when asked for none.
    QString startFolder(const QString& filter) const;

private:
    // refusedChoice: whether the caller refused the file chosen, as the dialog found it.
    std::optional<QString> runFileDialog(QFileDialog& dialog, const QString& filter,
                                         const std::function<bool()>& refusedChoice = {});

    QWidget* parent_;
    QString settingsFile_;
};
