#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Zip archives through libzip. Every function answers false (or nothing) on failure and, when
// error is given, puts there a short English description (libzip's own where it has one);
// callers turn failures into texts of their own. An archive that declares more than 65,535
// entries (a plain zip's most) is not read at all.
namespace ZipArchive {

// Writes archivePath as a new archive holding one entry, entryName, with the bytes of
// sourcePath, deflated at level 6 (the highest levels cost ten times as much for a few bytes
// less). The archive is written to a temporary file in the same
// folder and renamed onto archivePath only when complete: a failure leaves no partial file and
// an existing archivePath as it was; on success an existing file of that name is replaced.
bool writeSingleFile(const QString& archivePath, const QString& entryName,
                     const QString& sourcePath, QString* error = nullptr);

// The stored names of the entries, in archive order.
std::optional<QStringList> entryNames(const QString& archivePath, QString* error = nullptr);

// The name an entry gets when extracted: its stored name without any folder part ("/" or "\"
// separated). Empty when nothing usable is left ("", ".", "..").
QString extractedName(const QString& storedName);

// Up to count bytes from the start of the entry stored as storedName, read without extracting
// the rest.
std::optional<QByteArray> readEntryStart(const QString& archivePath, const QString& storedName,
                                         qint64 count, QString* error = nullptr);

// Why an extraction failed, for callers that tell their users different things.
enum class ExtractFailure {
    Other,     // not an archive, no such entry, damaged or inconsistent data, a write refused
    TooLarge,  // the entry declares more than maxSize bytes
    NoSpace,   // the folder's disk has no room for the entry
};

// Extracts the entry stored as storedName (exact match) into folder under extractedName(), so
// that nothing is written outside folder whatever the stored path holds. An entry that declares
// more than maxSize bytes, or more than the folder's disk has free, is refused before a byte is
// written; extraction stops as soon as the data runs past the declared size (an archive may lie
// about it). The bytes go to a temporary file in folder first, renamed onto the target only
// when read in full with a good checksum. Answers the path of the extracted file.
std::optional<QString> extractEntry(const QString& archivePath, const QString& storedName,
                                    const QString& folder, quint64 maxSize,
                                    QString* error = nullptr, ExtractFailure* failure = nullptr);

}  // namespace ZipArchive
