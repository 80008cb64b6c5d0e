/*
 * Turns each page of a layout into prepared pages of positioned charts, lines and texts. For every
 * layout page a Flow walks the bands in order: static bands print once, data bands print once per
 * row of their dataset, and headers and footers print depending on the rows of the nearest data
 * band. A new page starts whenever a band would pass the page footer. Memo text is expanded by
 * replacing each [NAME] with a field of the current row, an input variable, the date or the page
 * number. Pages build up in local vectors and reach the document only after fitTexts has run over
 * all of them.
 */
#include "platform/report/LayoutPreparer.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

#include "platform/dataset/DataSet.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextFit.h"

QString reportDateText(const QDate& date, const QLocale& locale) {
    // A printed date reads best with two-digit day and month and the full year.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Each pattern matches only a lone letter, not one inside a longer run, so "d/M/yy" becomes
    // "dd/MM/yyyy", while "dd", "MMM" and "yyyy" stay as they are.
    static const QRegularExpression day(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)M(?!M)"));
    static const QRegularExpression year(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(day, QStringLiteral("dd"));
    format.replace(month, QStringLiteral("MM"));
    format.replace(year, QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

namespace {

// A tolerance, so that rounding in summed heights does not push a band that fits exactly onto a
// new page.
constexpr double kEpsilon = 1e-6;  // mm

// An invalid or null value prints as nothing. A numeric field with no display format uses the
// general number form; otherwise it uses its own format.
QString fieldText(const DataSet& ds, const Field& field, int row, const QLocale& locale) {
    QVariant v = ds.valueAt(row, field.index());
    if (!v.isValid() || v.isNull()) return {};
    if (field.isNumeric()) {
        double d = v.toDouble();
        return field.displayFormat.isEmpty() ? numfmt::formatGeneral(d, locale)
                                             : numfmt::formatFloat(field.displayFormat, d, locale);
    }
    return v.toString();
}

// One Flow lays out one layout page, which may become several prepared pages. y_ is the cursor
// down the current page. The body runs from bodyTop_ (below the page header) to bottom_ (above the
// page footer).
class Flow {
public:
    // Pages go to out, and of each page's texts, whether it may be cut, to labels; pageBase is
    // the number of pages the document already had.
    Flow(const LayoutPage& page, const PrepareInput& input, QVector<PreparedPage>& out,
         QVector<QVector<bool>>& labels, int pageBase, QStringList* unknown)
        : page_(page),
          in_(input),
          out_(out),
          labels_(labels),
          pageBase_(pageBase),
          unknown_(unknown) {}

    void run() {
        newPage();
        // Free objects go once, on the first page only, at the printable area's corner rather than
        // below the page header.
        place(page_.objects, area_.topLeft(), nullptr, -1);
        const QVector<Band>& bands = page_.bands;
        for (int i = 0; i < bands.size(); ++i) {
            const Band& band = bands[i];
            switch (band.kind) {
                case BandKind::Static:
                    printOnce(band, 0);
                    break;
                case BandKind::DataHeader: {
                    // A header with no data band after it behaves like a static band.
                    int data = dataBandAfter(i);
                    if (data < 0) {
                        printOnce(band, 0);
                        break;
                    }
                    // Asking room for the header plus one data row keeps the header from being
                    // left alone at the foot of a page. The row's height is only reserved here;
                    // the data band places the row itself.
                    int rows = rowCount(bands[data]);
                    // Keep the header with the first row.
                    if (rows > 0)
                        printOnce(band, bands[data].height);
                    else if (band.printIfEmpty)
                        printOnce(band, 0);
                    break;
                }
                case BandKind::Data: {
                    const DataSet* ds = dataSet(band);
                    int rows = rowCount(band);
                    for (int r = 0; r < rows; ++r) {
                        // Each row may start a new page on its own, so a table runs on across as
                        // many pages as it needs.
                        fit(band.height);
                        place(band, QPointF(area_.left(), y_), ds, r);
                        y_ += band.height;
                    }
                    break;
                }
                case BandKind::DataFooter: {
                    int data = dataBandBefore(i);
                    // A footer prints when no data band comes before it, when that band had rows,
                    // or when the footer asks to print on empty data.
                    if (data < 0 || rowCount(bands[data]) > 0 || band.printIfEmpty)
                        printOnce(band, 0);
                    break;
                }
            }
        }
    }

private:
    // Headers and footers pair by position with the nearest data band, or -1 when there is none.
    int dataBandAfter(int i) const {
        for (int j = i + 1; j < page_.bands.size(); ++j)
            if (page_.bands[j].kind == BandKind::Data) return j;
        return -1;
    }
    int dataBandBefore(int i) const {
        for (int j = i - 1; j >= 0; --j)
            if (page_.bands[j].kind == BandKind::Data) return j;
        return -1;
    }

    const DataSet* dataSet(const Band& band) const {
        auto it = in_.dataSets.find(band.dataSet);
        // A missing name and a null pointer both throw. Because pages are still local, the
        // document is left unchanged.
        if (it == in_.dataSets.end() || !*it)
            throw ReportError(
                QStringLiteral("El informe no tiene los datos \"%1\" que pide su diseño.")
                    .arg(band.dataSet));
        return *it;
    }
    int rowCount(const Band& band) const {
        const DataSet* ds = dataSet(band);
        // An inactive dataset counts as having no rows, so its data band prints nothing and its
        // header and footer follow printIfEmpty.
        return ds->active() ? ds->recordCount() : 0;
    }

    void printOnce(const Band& band, double keepWith) {
        fit(band.height + keepWith);
        // A band placed without a dataset resolves only variables, [Date] and [Page].
        place(band, QPointF(area_.left(), y_), nullptr, -1);
        y_ += band.height;
    }

    // Starts a new page when height does not fit below the flow; a band taller than a whole
    // page is printed where it is rather than pushed on forever.
    void fit(double height) {
        // Example: with bottom_ 270, y_ 265 and a height of 10 the flow breaks, but only if
        // something is already below bodyTop_. On a fresh page the band is placed anyway and
        // overruns.
        if (y_ + height > bottom_ + kEpsilon && y_ > bodyTop_ + kEpsilon) newPage();
    }

    void newPage() {
        PreparedPage p;
        p.paperSize = page_.paperSize;
        p.orientation = page_.orientation;
        out_.append(p);
        labels_.append(QVector<bool>());
        // Set before the header and footer are placed, so their [Page] shows this page's number.
        pageIndex_ = int(out_.size()) - 1;
        area_ = page_.printableRect();
        place(page_.pageHeader, area_.topLeft(), nullptr, -1);
        bodyTop_ = y_ = area_.top() + page_.pageHeader.height;
        // The footer goes on as soon as the page opens, so the last page has one too.
        bottom_ = area_.bottom() - page_.pageFooter.height;
        place(page_.pageFooter, QPointF(area_.left(), bottom_), nullptr, -1);
    }

    // Order of lookup: a field of the row's dataset, named with or without the "dataset." prefix,
    // then variables, then Date, then Page. So a field hides a variable of the same name, and a
    // variable named Date or Page hides the built-in one.
    std::optional<QString> lookup(const QString& name, const DataSet* ds, int row) const {
        if (ds) {
            QString fieldName = name;
            QString prefix = ds->name() + QLatin1Char('.');
            if (fieldName.startsWith(prefix)) fieldName = fieldName.mid(prefix.size());
            if (const Field* f = ds->findField(fieldName))
                return fieldText(*ds, *f, row, in_.locale);
        }
        auto it = in_.variables.find(name);
        if (it != in_.variables.end()) return *it;
        if (name == QLatin1String("Date")) return reportDateText(in_.date, in_.locale);
        // pageIndex_ counts across all pages of this prepare call, so numbering goes on across
        // layout pages. Example: doc had 3 pages and this is the second new one, so pageIndex_ is
        // 1 and the text is "5".
        if (name == QLatin1String("Page")) return QString::number(pageBase_ + pageIndex_ + 1);
        return std::nullopt;
    }

    // What a memo prints as it is, or the value of a [NAME].
    struct Piece {
        QString text;  // the name, without its brackets and blanks
        bool name = false;
    };

    // A memo's text cut into its pieces once, not again on every row.
    const QVector<Piece>& piecesOf(const Memo& memo) {
        auto it = pieces_.constFind(&memo);
        if (it != pieces_.constEnd()) return *it;
        // A name is bracketed text with no inner brackets or line breaks. "Total: [ Sum ]" gives a
        // plain "Total: " and the name "Sum".
        static const QRegularExpression name(QStringLiteral("\\[([^\\[\\]\\r\\n]+)\\]"));
        const QString& text = memo.text;
        QVector<Piece> pieces;
        qsizetype last = 0;
        if (text.contains(QLatin1Char('[')))
            for (auto m = name.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                if (match.capturedStart() > last)
                    pieces.append({text.mid(last, match.capturedStart() - last)});
                pieces.append({match.captured(1).trimmed(), true});
                last = match.capturedEnd();
            }
        // This keeps the trailing text; a text with no names, even an empty one, ends up as one
        // plain piece, which expand returns without building a string.
        if (last < text.size() || pieces.isEmpty()) pieces.append({text.mid(last)});
        // The cache key is the memo's address, which stays valid for the Flow's life because the
        // layout is held by reference and not changed.
        return *pieces_.insert(&memo, pieces);
    }

    QString expand(const Memo& memo, const DataSet* ds, int row) {
        const QVector<Piece>& pieces = piecesOf(memo);
        if (pieces.size() == 1 && !pieces[0].name) return pieces[0].text;
        QString out;
        for (const Piece& p : pieces) {
            if (!p.name) {
                out += p.text;
            } else if (std::optional<QString> value = lookup(p.text, ds, row)) {
                out += *value;
            } else if (unknown_ && !unknown_->contains(p.text)) {
                unknown_->append(p.text);
            }
        }
        return out;
    }

    void place(const Band& band, QPointF origin, const DataSet* ds, int row) {
        // Every item is moved by origin, the top-left of where the band lands on the page.
        PreparedPage& page = out_[pageIndex_];
        for (const ChartView& c : band.charts)
            page.charts.append({c.rect.translated(origin), c, in_.locale});
        for (const Rule& r : band.rules)
            page.lines.append({r.line.translated(origin), r.weight, r.color});
        for (const Memo& m : band.memos) {
            QRectF rect = m.rect.translated(origin);
            page.texts.append({rect, expand(m, ds, row), m.font, m.align, m.valign, m.wordWrap,
                               m.color, false, m.fitGroup});
            // A fixed text is a label; a variable or a field is a figure unless the memo says.
            labels_[pageIndex_].append(m.elide || !m.text.contains(QLatin1Char('[')));
            const MemoFrame& f = m.frame;
            auto edge = [&](QPointF a, QPointF b) {
                page.lines.append({{a, b}, f.weight, m.color});
            };
            if (f.top) edge(rect.topLeft(), rect.topRight());
            if (f.bottom) edge(rect.bottomLeft(), rect.bottomRight());
            if (f.left) edge(rect.topLeft(), rect.bottomLeft());
            if (f.right) edge(rect.topRight(), rect.bottomRight());
        }
    }

    const LayoutPage& page_;
    const PrepareInput& in_;
    QVector<PreparedPage>& out_;
    QVector<QVector<bool>>& labels_;
    int pageBase_;
    QStringList* unknown_;
    int pageIndex_ = -1;
    QHash<const Memo*, QVector<Piece>> pieces_;
    QRectF area_;
    double y_ = 0;
    double bodyTop_ = 0;
    double bottom_ = 0;
};

}  // namespace

// Each Flow gets the document's page count from before this call as its base. The pages it adds
// are counted by its index into the shared local vector.
void prepareLayout(const Layout& layout, const PrepareInput& input, PreparedDocument& doc,
                   QStringList* unknownNames) {
    // A failure leaves the document as it was.
    QVector<PreparedPage> pages;
    QVector<QVector<bool>> labels;
    for (const LayoutPage& page : layout.pages)
        Flow(page, input, pages, labels, doc.pageCount(), unknownNames).run();
    fitTexts(pages, labels);
    // This is reached only after every page is laid out and fitted; a throw anywhere earlier
    // leaves doc untouched.
    doc.pages += pages;
}
