/*
 * Writes one-file zip archives and reads the names, leading bytes and whole entries of existing
 * ones through libzip. Every reader goes through openForReading, which first scans the archive's
 * tail for entry counts above kMaxEntries and only then lets libzip open it; findEntry then turns
 * a stored name into an index. The writer and the extractor both put their bytes in a hidden file
 * in the target's folder and rename it onto the target with replaceWith only once the data is
 * complete. Failures come back as an empty result plus the optional error text.
 */
#include "platform/archive/ZipArchive.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A null error pointer means the caller wants no text; each failure path goes through here, so
// that case is checked in one place.
void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString zipErrorText(zip_error_t* e) { return QString::fromUtf8(zip_error_strerror(e)); }

// Builds a temporary libzip error from a bare code, as zip_open returns, to get the same text; the
// QString copy is made before zip_error_fini frees libzip's string.
QString zipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    QString text = zipErrorText(&e);
    zip_error_fini(&e);
    return text;
}

// rename(2) replaces an existing target in one step, which QFile::rename refuses to do.
bool replaceWith(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        setError(error, QStringLiteral("Cannot rename onto %1").arg(to));
        return false;
    }
    return true;
}

// Deleter for ZipPtr: zip_discard frees the archive without writing anything back, which is all a
// read-only handle needs.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// A plain zip holds at most this many; libzip reads the whole directory of an archive before
// anything else, at a cost in time and memory for each entry it declares.
constexpr quint64 kMaxEntries = 0xFFFF;

// Whether the zip64 end record of each end record in the archive's tail (where libzip looks for
// them) declares at most kMaxEntries entries; a plain end record cannot declare more.
bool entriesWithinLimit(const QString& archivePath) {
    QFile f(archivePath);
    if (!f.open(QIODevice::ReadOnly)) return true;  // libzip tells why
    // Fixed sizes of the end record, of the zip64 locator that sits just before it, and of the
    // zip64 end record.
    constexpr qint64 kEnd = 22, kLocator = 20, kEnd64 = 56;
    // An end record may be followed by a comment of up to 65,535 bytes, so the window is that plus
    // the end record and locator, or the whole file when it is smaller.
    const qint64 tail = std::min<qint64>(f.size(), 0xFFFF + kEnd + kLocator);
    if (!f.seek(f.size() - tail)) return false;
    const QByteArray b = f.read(tail);
    const char* p = b.constData();
    // Scans backwards for every end record signature; one with no zip64 locator right before it
    // can declare at most 65,535 entries in its 16-bit fields and passes.
    for (qsizetype i = b.size() - kEnd; i >= 0; --i) {
        if (std::memcmp(p + i, "PK\5\6", 4) != 0) continue;
        if (i < kLocator || std::memcmp(p + i - kLocator, "PK\6\7", 4) != 0) continue;
        QByteArray end64;
        // The locator's field at offset 8 gives where the zip64 end record starts; an unreadable
        // or short record, or either of its two entry counts above the limit, rejects the archive.
        if (f.seek(qint64(qFromLittleEndian<quint64>(p + i - kLocator + 8))))
            end64 = f.read(kEnd64);
        if (end64.size() != kEnd64 || !end64.startsWith("PK\6\6") ||
            std::max(qFromLittleEndian<quint64>(end64.constData() + 24),
                     qFromLittleEndian<quint64>(end64.constData() + 32)) > kMaxEntries)
            return false;
    }
    // A tail with no end record at all is let through, and libzip's open then gives the reason.
    return true;
}

// ZIP_CHECKCONS asks libzip for extra consistency checks on opening; a null handle comes back
// wrapped as an empty ZipPtr.
ZipPtr openForReading(const QString& archivePath, QString* error) {
    if (!entriesWithinLimit(archivePath)) {
        setError(error, QStringLiteral("Too many entries"));
        return nullptr;
    }
    int code = 0;
    zip_t* z =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) setError(error, zipErrorText(code));
    return ZipPtr(z);
}

// The index of the entry stored as storedName (exact match, names as entryNames() lists them);
// -1 when there is none.
zip_int64_t findEntry(zip_t* z, const QString& storedName, QString* error) {
    // Linear scan in archive order, so when two entries share a stored name the first one is
    // found.
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // Names are decoded exactly as entryNames() decodes them, so a name taken from its list
        // matches here.
        const char* s = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (s && QString::fromUtf8(s) == storedName) return i;
    }
    setError(error, zipErrorText(ZIP_ER_NOENT));
    return -1;
}

}  // namespace

namespace ZipArchive {

bool writeSingleFile(const QString& archivePath, const QString& entryName,
                     const QString& sourcePath, QString* error) {
    const QFileInfo target(archivePath);
    // A folder at the target could not be replaced by the final rename, so it is refused before
    // anything is created.
    if (target.isDir()) {
        setError(error, QStringLiteral("Target is a folder"));
        return false;
    }
    // libzip writes nothing before zip_close, then creates the file it was given; that name is
    // ours alone and is renamed onto the target only once the archive is complete.
    const QString part =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
        QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".part");
    int code = 0;
    // ZIP_EXCL makes the open fail if a file of that random name already exists, so no other file
    // is ever overwritten.
    zip_t* z = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!z) {
        setError(error, zipErrorText(code));
        return false;
    }
    zip_error_t serr;
    // zip_source_file_create reports its errors in its own error object, not through the archive,
    // hence serr.
    zip_error_init(&serr);
    zip_source_t* src =
        zip_source_file_create(QFile::encodeName(sourcePath).constData(), 0, 0, &serr);
    if (!src) {
        setError(error, zipErrorText(&serr));
        zip_error_fini(&serr);
        zip_discard(z);
        return false;
    }
    zip_error_fini(&serr);
    const zip_int64_t index =
        zip_file_add(z, entryName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    // On a failed add the source still belongs to the caller and is freed here; after a successful
    // add the archive owns it, which is why the later failures only discard the archive.
    if (index < 0) {
        setError(error, zipErrorText(zip_get_error(z)));
        zip_source_free(src);
        zip_discard(z);
        return false;
    }
    if (zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0) {
        setError(error, zipErrorText(zip_get_error(z)));
        zip_discard(z);
        return false;
    }
    // zip_close is where libzip reads sourcePath and writes the part file; on failure the handle
    // stays open and must still be discarded, and any partly written part file is removed.
    if (zip_close(z) != 0) {
        setError(error, zipErrorText(zip_get_error(z)));
        zip_discard(z);
        QFile::remove(part);
        return false;
    }
    // Only now is the part file renamed; if that fails it is removed and an existing target keeps
    // its old contents.
    if (!replaceWith(part, target.absoluteFilePath(), error)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

std::optional<QStringList> entryNames(const QString& archivePath, QString* error) {
    ZipPtr z = openForReading(archivePath, error);
    if (!z) return std::nullopt;
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // A single unreadable name fails the whole listing, so a returned list holds every entry.
        if (!name) {
            setError(error, zipErrorText(zip_get_error(z.get())));
            return std::nullopt;
        }
        names << QString::fromUtf8(name);
    }
    return names;
}

QString extractedName(const QString& storedName) {
    // lastIndexOf gives -1 when a separator is absent, so cut + 1 is 0 and the whole name is kept;
    // "a/b\c.txt" gives "c.txt" and "dir/" gives the empty name.
    const qsizetype cut = std::max(storedName.lastIndexOf(QLatin1Char('/')),
                                   storedName.lastIndexOf(QLatin1Char('\\')));
    QString name = storedName.mid(cut + 1);
    if (name == QLatin1String(".") || name == QLatin1String("..")) return {};
    return name;
}

std::optional<QByteArray> readEntryStart(const QString& archivePath, const QString& storedName,
                                         qint64 count, QString* error) {
    ZipPtr z = openForReading(archivePath, error);
    if (!z) return std::nullopt;
    const zip_int64_t index = findEntry(z.get(), storedName, error);
    if (index < 0) return std::nullopt;
    zip_file_t* f = zip_fopen_index(z.get(), zip_uint64_t(index), 0);
    if (!f) {
        setError(error, zipErrorText(zip_get_error(z.get())));
        return std::nullopt;
    }
    // A negative count reads nothing; the buffer is filled in full or until the entry ends.
    QByteArray bytes(std::max<qint64>(count, 0), Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const zip_int64_t got =
            zip_fread(f, bytes.data() + total, zip_uint64_t(bytes.size() - total));
        if (got < 0) {
            setError(error, zipErrorText(zip_file_get_error(f)));
            zip_fclose(f);
            return std::nullopt;
        }
        if (got == 0) break;
        total += got;
    }
    zip_fclose(f);
    // zip_fread may return fewer bytes than asked; asking 100 bytes of a 40-byte entry leaves 40
    // after the truncation.
    bytes.truncate(total);
    return bytes;
}

std::optional<QString> extractEntry(const QString& archivePath, const QString& storedName,
                                    const QString& folder, quint64 maxSize, QString* error,
                                    ExtractFailure* failure) {
    auto fail = [&](ExtractFailure kind, const QString& text) {
        setError(error, text);
        if (failure) *failure = kind;
        return std::nullopt;
    };
    // Preset to Other so that the returns after openForReading or findEntry, which set only the
    // error text, still report a kind.
    if (failure) *failure = ExtractFailure::Other;
    const QString name = extractedName(storedName);
    if (name.isEmpty())
        return fail(ExtractFailure::Other, QStringLiteral("Entry has no file name"));
    ZipPtr z = openForReading(archivePath, error);
    if (!z) return std::nullopt;
    const zip_int64_t index = findEntry(z.get(), storedName, error);
    if (index < 0) return std::nullopt;

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), zip_uint64_t(index), 0, &st) != 0)
        return fail(ExtractFailure::Other, zipErrorText(zip_get_error(z.get())));
    // Without a known size neither the maxSize nor the free-space check below could be made, so
    // such an entry is refused.
    if (!(st.valid & ZIP_STAT_SIZE))
        return fail(ExtractFailure::Other, QStringLiteral("Entry size unknown"));
    if (st.size > maxSize) return fail(ExtractFailure::TooLarge, QStringLiteral("Entry too large"));
    // The free-space check is skipped when the folder's disk cannot be queried or reports a
    // negative amount.
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && st.size > quint64(disk.bytesAvailable()))
        return fail(ExtractFailure::NoSpace, QStringLiteral("No space left in %1").arg(folder));

    zip_file_t* f = zip_fopen_index(z.get(), zip_uint64_t(index), 0);
    if (!f) return fail(ExtractFailure::Other, zipErrorText(zip_get_error(z.get())));

    const QString target = QDir(folder).absoluteFilePath(name);
    // A hidden name with a random XXXXXX part in folder itself, so the final rename stays within
    // one file system.
    QTemporaryFile out(
        QDir(folder).absoluteFilePath(QStringLiteral(".") + name + QStringLiteral(".XXXXXX")));
    if (!out.open()) {
        zip_fclose(f);
        return fail(ExtractFailure::Other,
                    QStringLiteral("Cannot create a file in %1").arg(folder));
    }
    // A resource error from the file, such as a full disk, is reported as NoSpace; any other write
    // error as Other.
    auto writeFailure = [&] {
        return out.error() == QFileDevice::ResourceError ? ExtractFailure::NoSpace
                                                         : ExtractFailure::Other;
    };
    // zip_fread checks the CRC when the entry's end is reached, so a damaged entry fails here.
    char buf[1 << 16];
    zip_uint64_t total = 0;
    std::optional<ExtractFailure> failed;
    for (;;) {
        const zip_int64_t got = zip_fread(f, buf, sizeof buf);
        if (got < 0) {
            setError(error, zipErrorText(zip_file_get_error(f)));
            failed = ExtractFailure::Other;
            break;
        }
        if (got == 0) break;
        total += zip_uint64_t(got);
        if (total > st.size) {  // nothing past the declared size reaches the disk
            setError(error, QStringLiteral("Entry data runs past its declared size"));
            failed = ExtractFailure::Other;
            break;
        }
        if (out.write(buf, got) != got) {
            setError(error, QStringLiteral("Cannot write %1").arg(target));
            failed = writeFailure();
            break;
        }
    }
    zip_fclose(f);
    // Data that ends short of the declared size is reported with libzip's inconsistency text.
    if (!failed && total != st.size) {
        setError(error, zipErrorText(ZIP_ER_INCONS));
        failed = ExtractFailure::Other;
    }
    // Flushing before close catches write errors still held in the file's buffer.
    if (!failed && !out.flush()) {
        setError(error, QStringLiteral("Cannot write %1").arg(target));
        failed = writeFailure();
    }
    if (failed) {  // the temporary file goes with `out`
        if (failure) *failure = *failed;
        return std::nullopt;
    }
    out.close();
    // If the rename fails, autoRemove is still on, so the temporary file is deleted along with out
    // and failure stays Other.
    if (!replaceWith(out.fileName(), target, error)) return std::nullopt;
    // After the rename the temporary name no longer exists; turning autoRemove off keeps out's
    // destructor from trying to remove it.
    out.setAutoRemove(false);
    return target;
}

}  // namespace ZipArchive
