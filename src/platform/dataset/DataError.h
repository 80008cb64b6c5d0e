#pragma once
#include <QString>
#include <stdexcept>

// A failure of the data-access layer; its text is shown to the user as it stands.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
    // The same failure as the last attempt at the same thing (a row stored again unchanged):
    // the user has been told already.
    bool repeated() const { return repeated_; }
    void setRepeated(bool repeated) { repeated_ = repeated; }

private:
    QString text_;
    bool repeated_ = false;
};

// A text that cannot be read as the field's type (raised before anything changes).
class ConversionError : public DataError {
public:
    using DataError::DataError;
};
