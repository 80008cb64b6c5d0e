#pragma once
#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <optional>

// A line edit in which text that arrives otherwise than by a key (pasted from the keyboard or
// the context menu, dropped, or a middle click's selection) is first handed to checkArriving:
// what it answers is inserted in its place, nothing when it answers nullopt.
class CheckedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    std::function<std::optional<QString>(const QString& text)> checkArriving;

    // Inserts text at the cursor as checkArriving lets it; false when refused.
    bool insertChecked(const QString& text);
    // The standard context menu, its Paste going through the check (object name "edit-paste").
    QMenu* createCheckedContextMenu();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What of text fits beside kept characters, never half a character.
    QString fitted(const QString& text, qsizetype kept) const;
    void pasteFrom(QClipboard::Mode mode);
};
