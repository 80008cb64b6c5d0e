#include "app/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The file dialog's file model asks for "Folder", "File", "Drive" under the context of the icon
// provider, while Qt's Spanish file (qtbase_es.qm) holds them under the file dialog's context
// only: answer the one from the other.
class TextosDelProveedorDeIconos : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        const QString t = QCoreApplication::translate("QFileDialog", sourceText, disambiguation, n);
        return t == QLatin1String(sourceText) ? QString() : t;
    }
};

}  // namespace

QTranslator* InstalarTraduccionQt(QCoreApplication& app) {
    auto* t = new QTranslator(&app);
    // Every text of the program is Spanish, whatever the machine's language.
    if (!t->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(new TextosDelProveedorDeIconos(t));
    return t;
}
