#pragma once
#include <QMetaObject>
#include <QPointer>
#include <functional>

#include "platform/dataset/DataSet.h"
#include "platform/widgets/CheckedLineEdit.h"
#include "platform/widgets/ErrorReporter.h"
class Field;
class QWindow;

// A line edit bound to one field of a dataset's current row. Idle it shows the field's display
// text, also once the program gave the focus to another control behind a message box (where
// Qt sends no focus-out); while it has the focus, its edit text. Typing puts the dataset into edit
// state; leaving the edit writes the text through Field::setText (so the field's set-text handler
// runs) and then calls onExit. A text the field refuses is shown as an error, the focus stays in
// the edit and onExit does not run. Pasted or dropped text is typed as the keys would type it.
class DbEdit : public CheckedLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    ~DbEdit() override;

    void setDataSource(DataSet* dataSet, const QString& fieldName);
    DataSet* dataSet() const { return dataSet_; }
    const QString& fieldName() const { return fieldName_; }
    Field* field() const;  // nullptr while the dataset is closed or has no such field

    void setDialogs(Dialogs* dialogs) { errors_.setDialogs(dialogs); }
    void setErrorCaption(const QString& caption) { errors_.setCaption(caption); }

    // Writes a typed text into the field (no-op when nothing was typed). False when the field
    // refused it: the error has been shown and the text stays for the user to fix.
    bool commit();
    // Writes a typed text and runs onExit, as leaving the edit does, without moving the keys:
    // for a command about to act on the row (move it, copy it, report it). True when nothing was
    // typed. False when the field refused the text: the error has been shown and the text
    // stays, for the user to fix.
    bool storeTyped();
    // Shows the field's value again, dropping typed text.
    void reload();
    // The user typed since the value was last shown or written.
    bool isModified() const { return modified_; }

    // Runs after the edit has been left and its text written. Attach and detach at run time.
    std::function<void()> onExit;
    // What a typed character becomes: it may replace it, or swallow it with QChar(). Each
    // character of a text pasted or dropped into the edit passes it too (and then the field
    // type's rule): a text of which typing would lose a character is refused whole, with a
    // message. Act on nothing here.
    std::function<void(QChar& ch)> keyRule;
    // Sees every typed character after keyRule; may replace it, or swallow it with QChar().
    std::function<void(QChar& ch)> onKeyPress;
    // Called instead of the system beep for a refused character, when set.
    std::function<void()> onBeep;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The edit is its window's focus widget: it has the keys, or gets them back when the
    // window is active again.
    bool hasKeys() const;
    void leave();
    void noticeKeysGone();
    void watchWindow();
    void showValue();
    void userEdited();
    void follow();
    void beep();

    QPointer<DataSet> dataSet_;
    QString fieldName_;
    QList<QMetaObject::Connection> links_;
    QPointer<QWindow> watched_;  // the window whose focus changes the edit follows
    QMetaObject::Connection watchLink_;
    ErrorReporter errors_{this};
    bool editing_ = false;   // showing the edit text (between entering and leaving)
    bool modified_ = false;  // the user typed since the value was shown
    bool showing_ = false;   // the text is being set by the edit itself
};
