#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>

#include "platform/dataset/DataError.h"
#include "platform/dialogs/Dialogs.h"

// Where a data-bound widget shows the failures of the dataset calls it makes: the dialogs it
// was given, else message boxes of its own. Nothing thrown inside a Qt event may escape into
// Qt, so every call into the dataset or into a handler of the program goes through run().
class ErrorReporter {
public:
    explicit ErrorReporter(QWidget* owner) : owner_(owner) {}

    void setDialogs(Dialogs* d) { dialogs_ = d; }
    Dialogs& dialogs() {
        if (dialogs_) return *dialogs_;
        if (!own_) own_ = std::make_unique<QtDialogs>(owner_);
        return *own_;
    }
    void setCaption(const QString& c) { caption_ = c; }
    const QString& caption() const { return caption_; }

    void show(const QString& text) { dialogs().message(text, caption_, Dialogs::Icon::Error); }

    // Runs f; a failure is shown (unless the user was told already) and answers false.
    template <class F>
    bool run(F&& f) {
        try {
            f();
            return true;
        } catch (const DataError& e) {
            if (!e.repeated()) show(e.text());
        } catch (const std::exception& e) {
            show(QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    QWidget* owner_;
    Dialogs* dialogs_ = nullptr;
    std::unique_ptr<QtDialogs> own_;
    QString caption_ = QStringLiteral("Error");
};
