/*
 * Tests ZipArchive's four operations: writeSingleFile packs one file under a chosen entry name,
 * entryNames lists an archive's entries, extractEntry unpacks one entry into a folder under a size
 * limit, and readEntryStart returns an entry's first bytes. Some fixtures are made through
 * ZipArchive itself and others directly with libzip, so that entries with names ZipArchive would
 * never write can be fed to the extractor. Each test works inside its own QTemporaryDir, and
 * filesUnder checks that a failed operation leaves no stray or partial file. The little-endian
 * helpers patch the declared uncompressed size of a valid archive, so the size checks can be
 * driven by archives that lie about it.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/archive/ZipArchive.h"
#include "support/QStringPrint.h"

namespace {

// All bits set, the largest quint64: passed as maxSize wherever the extracted size should not be
// limited.
constexpr quint64 kNoLimit = ~quint64(0);

// A file that cannot be opened reads as an empty array, the same result as an existing empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test carries on after
// a failed open.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Several buffers long, half compressible, half not.
QByteArray sampleBytes() {
    // The fixed seed 7 gives the same random first half, 150 KB, on every run, and the 'x' half
    // compresses well.
    QByteArray b(300 * 1024, 'x');
    QRandomGenerator rng(7);
    for (int i = 0; i < b.size() / 2; ++i) b[i] = char(rng.generate());
    return b;
}

// An archive written with libzip directly, holding the given stored names.
void writeRawZip(const QString& path, const QList<std::pair<QByteArray, QByteArray>>& entries) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // The last argument 0 leaves the buffer owned by `entries`, so libzip does not free it.
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        ASSERT_GE(zip_file_add(z, name.constData(), s, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);  // reads the buffers now, while `entries` still holds them
}

// Returns every file below root as a path relative to it, joined with '/', recursing into folders,
// with hidden files included so that hidden leftovers count too; an empty folder adds nothing.
QStringList filesUnder(const QString& root) {
    QStringList out;
    QDir d(root);
    for (const QFileInfo& fi :
         d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
            for (const QString& s : filesUnder(fi.absoluteFilePath()))
                out << fi.fileName() + "/" + s;
        else
            out << fi.fileName();
    }
    return out;
}

}  // namespace

TEST(ZipArchive, RoundTripReplacesAnExistingArchiveAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString src = dir.filePath("db.bin");
    const QByteArray bytes = sampleBytes();
    writeAll(src, bytes);
    QDir(dir.path()).mkdir("out");
    QDir(dir.path()).mkdir("back");
    const QString zipPath = dir.filePath("out/copia.tulve");
    // The target path already holds a file, so the write has to replace it.
    writeAll(zipPath, "an older file of that name");

    QString err;
    ASSERT_TRUE(ZipArchive::writeSingleFile(zipPath, "tulve.mdb", src, &err)) << err.toStdString();
    // Only the archive is left in out, so nothing written there during the write survives beside
    // it.
    EXPECT_EQ(filesUnder(dir.filePath("out")), QStringList{"copia.tulve"});

    auto names = ZipArchive::entryNames(zipPath, &err);
    ASSERT_TRUE(names) << err.toStdString();
    EXPECT_EQ(*names, QStringList{"tulve.mdb"});

    auto out = ZipArchive::extractEntry(zipPath, "tulve.mdb", dir.filePath("back"), kNoLimit, &err);
    ASSERT_TRUE(out) << err.toStdString();
    // The returned path is the absolute one, built from the folder and the entry name.
    EXPECT_EQ(*out, QDir(dir.filePath("back")).absoluteFilePath("tulve.mdb"));
    EXPECT_EQ(readAll(*out), bytes);
    EXPECT_EQ(filesUnder(dir.filePath("back")), QStringList{"tulve.mdb"});
}

TEST(ZipArchive, FailedWriteLeavesTargetAsItWas) {
    QTemporaryDir dir;
    const QString src = dir.filePath("db.bin");
    writeAll(src, "data");
    const QString existing = dir.filePath("keep.tulve");
    writeAll(existing, "previous backup");
    QDir(dir.path()).mkdir("afolder");

    struct Case {
        const char* what;
        QString target;
        QString source;
    };
    // Each case fails for its own reason: the source cannot be read, the folder does not exist, or
    // the target is a folder.
    const Case cases[] = {
        {"missing source", existing, dir.filePath("nothing.bin")},
        {"missing folder", dir.filePath("no/such/x.tulve"), src},
        {"target is a folder", dir.filePath("afolder"), src},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_FALSE(ZipArchive::writeSingleFile(c.target, "tulve.mdb", c.source, &err)) << c.what;
        EXPECT_FALSE(err.isEmpty()) << c.what;
    }
    // The first case aims at the existing backup, and it must still hold its old bytes after the
    // failure.
    EXPECT_EQ(readAll(existing), QByteArray("previous backup"));
    QStringList left = filesUnder(dir.path());
    left.sort();
    EXPECT_EQ(left, (QStringList{"db.bin", "keep.tulve"}));
}

TEST(ZipArchive, EntriesAreExtractedByNameOnlyInsideTheFolder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("a/b/temp");
    const QString zipPath = dir.filePath("hostile.zip");
    // Names with parent steps, backslash separators and an absolute path are written as they
    // stand; only the folder entry and the bare '..' carry no file name to extract.
    writeRawZip(zipPath, {{"../evil1.mdb", "1"},
                          {"../../evil2.mdb", "2"},
                          {"x\\..\\..\\evil3.mdb", "3"},
                          {"/abs/evil4.mdb", "4"},
                          {"sub/", ""},
                          {"..", "6"}});
    const QString folder = dir.filePath("a/b/temp");
    auto names = ZipArchive::entryNames(zipPath);
    ASSERT_TRUE(names);
    ASSERT_EQ(names->size(), 6);
    int extracted = 0;
    for (const QString& n : *names) {
        QString err;
        auto out = ZipArchive::extractEntry(zipPath, n, folder, kNoLimit, &err);
        if (n == "sub/" || n == "..") {
            EXPECT_FALSE(out) << n.toStdString();
            EXPECT_FALSE(err.isEmpty());
            continue;
        }
        ASSERT_TRUE(out) << n.toStdString() << ": " << err.toStdString();
        // Every accepted entry lands directly in folder, neither above it nor in a subfolder.
        EXPECT_EQ(QFileInfo(*out).absolutePath(), QDir(folder).absolutePath());
        ++extracted;
    }
    EXPECT_EQ(extracted, 4);
    QStringList all = filesUnder(dir.path());
    all.sort();
    // The sorted listing shows nothing written above a/b/temp and no folders made from the names'
    // path parts.
    EXPECT_EQ(all, (QStringList{"a/b/temp/evil1.mdb", "a/b/temp/evil2.mdb", "a/b/temp/evil3.mdb",
                                "a/b/temp/evil4.mdb", "hostile.zip"}));
    // The backslash name became evil3.mdb with its own content, so its base name was taken after
    // the last backslash.
    EXPECT_EQ(readAll(dir.filePath("a/b/temp/evil3.mdb")), QByteArray("3"));
}

TEST(ZipArchive, UnreadableArchivesGiveAnError) {
    QTemporaryDir dir;
    const QString src = dir.filePath("db.bin");
    writeAll(src, sampleBytes());
    const QString good = dir.filePath("good.zip");
    ASSERT_TRUE(ZipArchive::writeSingleFile(good, "tulve.mdb", src));
    const QByteArray zipBytes = readAll(good);

    QRandomGenerator rng(3);
    QByteArray garbage(4096, 0);
    for (auto& c : garbage) c = char(rng.generate());

    struct Case {
        const char* name;
        QByteArray bytes;  // empty name: the file is not written at all
    };
    // Random bytes, an empty file, half of a good archive and a path never written: each must fail
    // both listing and extraction, with a message.
    const Case cases[] = {
        {"garbage.zip", garbage},
        {"empty.zip", QByteArray()},
        {"truncated.zip", zipBytes.left(zipBytes.size() / 2)},
        {"", QByteArray()},
    };
    QDir(dir.path()).mkdir("out");
    for (const Case& c : cases) {
        const QString path = dir.filePath(*c.name ? c.name : "missing.zip");
        if (*c.name) writeAll(path, c.bytes);
        QString err;
        EXPECT_FALSE(ZipArchive::entryNames(path, &err)) << c.name;
        EXPECT_FALSE(err.isEmpty()) << c.name;
        // Cleared so the extraction's own message is checked, not the one left by the listing.
        err.clear();
        EXPECT_FALSE(
            ZipArchive::extractEntry(path, "tulve.mdb", dir.filePath("out"), kNoLimit, &err))
            << c.name;
        EXPECT_FALSE(err.isEmpty()) << c.name;
    }
    // A missing entry in a good archive.
    QString err;
    EXPECT_FALSE(ZipArchive::extractEntry(good, "other.mdb", dir.filePath("out"), kNoLimit, &err));
    EXPECT_FALSE(err.isEmpty());

    // Damaged compressed data shows only when the entry is read: nothing is left behind.
    QByteArray damaged = zipBytes;
    // Inverts 100 bytes near the middle, inside the large entry's compressed data, leaving the
    // central directory at the end intact so that listing still succeeds.
    for (int i = 100; i < 200; ++i)
        damaged[damaged.size() / 2 + i] = char(~damaged[damaged.size() / 2 + i]);
    writeAll(dir.filePath("damaged.zip"), damaged);
    ASSERT_TRUE(ZipArchive::entryNames(dir.filePath("damaged.zip")));
    err.clear();
    EXPECT_FALSE(ZipArchive::extractEntry(dir.filePath("damaged.zip"), "tulve.mdb",
                                          dir.filePath("out"), kNoLimit, &err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_TRUE(filesUnder(dir.filePath("out")).isEmpty());
}

namespace {

// ZIP header fields are little-endian: the byte at `at + 3` is the most significant.
quint32 readLe32(const QByteArray& b, qsizetype at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
    return v;
}

void writeLe32(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

// The archive of one entry with its declared uncompressed size replaced, in the local header
// and in the central directory alike, so that the archive lies consistently.
QByteArray withDeclaredSize(QByteArray zip, quint32 size) {
    // Offset 22 of the local file header and offset 24 of the central directory header hold the
    // uncompressed size; the first occurrence of each signature is taken, which fits an archive of
    // one entry.
    const qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    EXPECT_EQ(local, 0);
    EXPECT_GT(central, 0);
    writeLe32(zip, local + 22, size);
    writeLe32(zip, central + 24, size);
    return zip;
}

}  // namespace

TEST(ZipArchive, ExtractionIsBoundedByTheDeclaredSizeAndTheLimit) {
    QTemporaryDir dir;
    // Two megabytes of zeros deflate to a few kilobytes.
    const QByteArray zeros(2 * 1024 * 1024, '\0');
    const QString honest = dir.filePath("honest.zip");
    writeRawZip(honest, {{"tulve.mdb", zeros}});
    const QByteArray honestBytes = readAll(honest);
    // The local header starts at offset 0, so byte 22 is its size field, and the fixture must
    // declare the true 2,097,152 bytes before the cases change it.
    ASSERT_EQ(readLe32(honestBytes, 22), quint32(zeros.size()));
    // The archive is far smaller than its content, so only the declared size bounds what inflating
    // would produce.
    ASSERT_LT(honestBytes.size(), 64 * 1024);
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");

    struct Case {
        const char* what;
        QByteArray zip;
        quint64 maxSize;
        ZipArchive::ExtractFailure failure;
        QString error;
    };
    // The second limit is one byte under the 2,097,152 bytes declared; the third case declares 3
    // << 30 = 3,221,225,472 bytes against a limit of 1 << 30.
    const Case cases[] = {
        // Stopped at the first block past the 4 KB it claims, not after 2 MB.
        {"declares less than it holds", withDeclaredSize(honestBytes, 4096), kNoLimit,
         ZipArchive::ExtractFailure::Other, "Entry data runs past its declared size"},
        {"declares more than the limit", honestBytes, quint64(zeros.size()) - 1,
         ZipArchive::ExtractFailure::TooLarge, "Entry too large"},
        // Refused before a byte is read: the data would run out long before.
        {"claims 3 GiB", withDeclaredSize(honestBytes, 3u << 30), quint64(1) << 30,
         ZipArchive::ExtractFailure::TooLarge, "Entry too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("case.zip");
        writeAll(path, c.zip);
        QString err;
        // Seeded with Other so that a TooLarge result can only come from extractEntry; the last
        // check seeds TooLarge for the reverse.
        auto failure = ZipArchive::ExtractFailure::Other;
        EXPECT_FALSE(ZipArchive::extractEntry(path, "tulve.mdb", out, c.maxSize, &err, &failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(err, c.error);
        // No case leaves a partial file in out, whether it stopped before reading or while
        // reading.
        EXPECT_TRUE(filesUnder(out).isEmpty());
    }

    // The honest archive within its limit comes out whole.
    QString err;
    auto failure = ZipArchive::ExtractFailure::TooLarge;
    // A limit equal to the entry's 2,097,152 bytes passes, while the second case, one byte lower,
    // is refused.
    const auto extracted =
        ZipArchive::extractEntry(honest, "tulve.mdb", out, quint64(zeros.size()), &err, &failure);
    ASSERT_TRUE(extracted) << err.toStdString();
    EXPECT_EQ(QFileInfo(*extracted).size(), zeros.size());
}

TEST(ZipArchive, TheStartOfAnEntryIsReadWithoutTheRest) {
    QTemporaryDir dir;
    const QByteArray bytes = sampleBytes();
    const QString path = dir.filePath("a.zip");
    // Two entries, so the name chooses which one is read; the short one holds only 3 bytes, fewer
    // than the 100 asked, and comes back whole.
    writeRawZip(path, {{"tulve.mdb", bytes}, {"short", "abc"}});
    EXPECT_EQ(ZipArchive::readEntryStart(path, "tulve.mdb", 100), bytes.left(100));
    EXPECT_EQ(ZipArchive::readEntryStart(path, "short", 100), QByteArray("abc"));
    QString err;
    EXPECT_FALSE(ZipArchive::readEntryStart(path, "missing", 100, &err));
    EXPECT_FALSE(err.isEmpty());
    // A missing archive fails as well; this call leaves out the error pointer.
    EXPECT_FALSE(ZipArchive::readEntryStart(dir.filePath("none.zip"), "tulve.mdb", 100));
}
