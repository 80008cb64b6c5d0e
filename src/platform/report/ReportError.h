#pragma once
#include <QString>
#include <stdexcept>

// A failure of the report engine (a layout that cannot be read or written, a PDF that cannot be
// written); its text is shown to the user as it stands.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
