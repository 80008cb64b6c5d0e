#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Zip archives through libzip. Every function answers false (or nothing) on failure and, when
// error is given, puts there a short English description (libzip's own where it has one);
// callers turn failures into texts of their own.
namespace ZipArchive {

// Writes archivePath as a new archive holding one entry, entryName, with the bytes of
// sourcePath (default compression). The archive is written to a temporary file in the same
// folder and renamed onto archivePath only when complete: a failure leaves no partial file and
// an existing archivePath as it was; on success an existing file of that name is replaced.
bool writeSingleFile(const QString& archivePath, const QString& entryName,
                     const QString& sourcePath, QString* error = nullptr);

// The stored names of the entries, in archive order.
std::optional<QStringList> entryNames(const QString& archivePath, QString* error = nullptr);

// The name an entry gets when extracted: its stored name without any folder part ("/" or "\"
// separated). Empty when nothing usable is left ("", ".", "..").
QString extractedName(const QString& storedName);

// Extracts the entry stored as storedName (exact match) into folder under extractedName(), so
// that nothing is written outside folder whatever the stored path holds. The bytes go to a
// temporary file in folder first, renamed onto the target only when read in full with a good
// checksum. Answers the path of the extracted file.
std::optional<QString> extractEntry(const QString& archivePath, const QString& storedName,
                                    const QString& folder, QString* error = nullptr);

}  // namespace ZipArchive
