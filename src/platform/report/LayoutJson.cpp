/*
 * Reads and writes report layouts as JSON. parse checks the syntax and that the top level is an
 * object, then a Reader walks it from the layout down through pages, bands, memos, rules, charts
 * and series; each level refuses keys it does not name and values of the wrong type with a
 * ReportError, and keeps the struct defaults where a key is absent. The writers go the other way,
 * one function per struct. load and save put a file around parse and write.
 */
#include "platform/report/LayoutJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <span>

#include "platform/report/ReportError.h"

namespace {

// Written under "format" on save; on reading, another value is refused, while a file without the
// key is accepted.
const QString kFormat = QStringLiteral("tulve-layout");

// The keys of a font, in a memo or in a chart's titleFont.
const char* const kFontKeys[] = {"font", "pixelSize", "size", "bold", "italic", "underline"};

// An empty source leaves out the parenthesis. Being noreturn, it lets choice end without a return
// after its call.
[[noreturn]] void fail(const QString& source, const QString& what) {
    QString where = source.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(source);
    throw ReportError(QStringLiteral("El diseño del informe no es válido%1: %2").arg(where, what));
}

// Reading: each reader knows the source for its messages.
class Reader {
public:
    explicit Reader(QString source) : source_(std::move(source)) {}

    // "version" is accepted but not read. An empty "pages" list gives a layout with no pages;
    // without "preview" the default options stay.
    Layout layout(const QJsonObject& o) {
        known(o, {"format", "version", "title", "pages", "preview"});
        Layout l;
        if (o.contains("format") && o.value("format").toString() != kFormat)
            fail(source_, QStringLiteral("formato desconocido"));
        l.title = o.value("title").toString();
        if (!o.value("pages").isArray()) fail(source_, QStringLiteral("no tiene páginas"));
        for (const QJsonValue& p : o.value("pages").toArray()) l.pages.append(page(object(p)));
        if (o.contains("preview")) l.preview = preview(object(o.value("preview")));
        return l;
    }

private:
    // Each reader names the keys it reads: any other, a misspelt one say, is refused, where it
    // would otherwise be passed over and its value left at the default.
    void known(const QJsonObject& o, std::initializer_list<const char*> keys,
               std::span<const char* const> fontKeys = {}) {
        // Each key must match exactly, case included, one of keys or fontKeys; the first that
        // matches neither aborts the read.
        for (auto it = o.begin(); it != o.end(); ++it) {
            const auto isKey = [&](const char* k) { return it.key() == QLatin1String(k); };
            if (std::none_of(keys.begin(), keys.end(), isKey) &&
                std::none_of(fontKeys.begin(), fontKeys.end(), isKey))
                fail(source_, QStringLiteral("clave \"%1\" desconocida").arg(it.key()));
        }
    }
    // Refuses null, lists and scalars alike, since each page, band, memo, rule, chart and series
    // must be an object.
    QJsonObject object(const QJsonValue& v) {
        if (!v.isObject()) fail(source_, QStringLiteral("se esperaba un objeto"));
        return v.toObject();
    }
    // An absent key reads as an empty list, but null or any other non-list value is refused.
    QJsonArray array(const QJsonObject& o, const char* key) {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return {};
        if (!v.isArray()) fail(source_, QStringLiteral("\"%1\" debe ser una lista").arg(key));
        return v.toArray();
    }
    // Absent gives an empty list, which fails the count check unless count is 0; rect, paper and
    // margins test for the key first, so a rule's line is the one this makes required.
    QVector<double> numbers(const QJsonObject& o, const char* key, int count) {
        QJsonArray a = array(o, key);
        if (a.size() != count)
            fail(source_, QStringLiteral("\"%1\" debe tener %2 números").arg(key).arg(count));
        QVector<double> out;
        for (const QJsonValue& v : a) {
            if (!v.isDouble()) fail(source_, QStringLiteral("\"%1\" debe tener números").arg(key));
            out.append(v.toDouble());
        }
        return out;
    }
    // Absent gives def; null, a string or any other non-number is refused rather than read as 0.
    double number(const QJsonObject& o, const char* key, double def) {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return def;
        if (!v.isDouble()) fail(source_, QStringLiteral("\"%1\" debe ser un número").arg(key));
        return v.toDouble();
    }
    // Only JSON true or false; 1 or "true" is refused.
    bool flag(const QJsonObject& o, const char* key, bool def) {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return def;
        if (!v.isBool()) fail(source_, QStringLiteral("\"%1\" debe ser true o false").arg(key));
        return v.toBool();
    }
    QString text(const QJsonObject& o, const char* key, const QString& def = QString()) {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return def;
        if (!v.isString()) fail(source_, QStringLiteral("\"%1\" debe ser un texto").arg(key));
        return v.toString();
    }
    // An empty text reads as def just as an absent key does, which is what colorText writes for an
    // invalid colour. Names and #-hex forms go through QColor::fromString.
    QColor color(const QJsonObject& o, const char* key, const QColor& def) {
        QString t = text(o, key);
        if (t.isEmpty()) return def;
        QColor c = QColor::fromString(t);
        if (!c.isValid()) fail(source_, QStringLiteral("color \"%1\" desconocido").arg(t));
        return c;
    }
    // An empty text counts as absent and gives def; matching is exact, so "Left" is refused.
    template <typename E>
    E choice(const QJsonObject& o, const char* key, E def,
             std::initializer_list<std::pair<const char*, E>> names) {
        QString t = text(o, key);
        if (t.isEmpty()) return def;
        for (const auto& [n, e] : names)
            if (t == QLatin1String(n)) return e;
        fail(source_, QStringLiteral("\"%1\" no admite \"%2\"").arg(key, t));
    }
    QRectF rect(const QJsonObject& o) {
        // Absent leaves a null rect (0, 0, 0, 0); present, it must hold x, y, width and height.
        if (!o.contains("rect")) return {};
        QVector<double> r = numbers(o, "rect", 4);
        return QRectF(r[0], r[1], r[2], r[3]);
    }

    // Starts from the caller's spec, so an absent key keeps the memo default (Arial, 10) or the
    // chart title's (Arial, 9.75).
    FontSpec font(const QJsonObject& o, FontSpec f) {
        f.family = text(o, "font", f.family);
        // Pixels at 96 dpi to points: 13 px gives 9.75 pt. "size" is read after it, so when both
        // are given, size wins; a non-numeric pixelSize is refused by number.
        if (o.contains("pixelSize")) f.pointSize = number(o, "pixelSize", 0) * 72.0 / 96.0;
        f.pointSize = number(o, "size", f.pointSize);
        f.bold = flag(o, "bold", f.bold);
        f.italic = flag(o, "italic", f.italic);
        f.underline = flag(o, "underline", f.underline);
        return f;
    }

    Memo memo(const QJsonObject& o) {
        // Font keys sit directly in the memo object, beside its own keys.
        known(o,
              {"name", "rect", "text", "align", "valign", "wrap", "elide", "fitGroup", "frame",
               "frameWeight", "color"},
              kFontKeys);
        Memo m;
        m.name = text(o, "name");
        m.rect = rect(o);
        m.text = text(o, "text");
        m.font = font(o, m.font);
        m.align =
            choice(o, "align", HAlign::Left,
                   {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
        m.valign =
            choice(o, "valign", VAlign::Top,
                   {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
        m.wordWrap = flag(o, "wrap", false);
        m.elide = flag(o, "elide", false);
        m.fitGroup = text(o, "fitGroup");
        // Sides may repeat harmlessly; an item that is not a string reads as an empty side name
        // and is refused.
        for (const QJsonValue& s : array(o, "frame")) {
            QString side = s.toString();
            if (side == "left")
                m.frame.left = true;
            else if (side == "top")
                m.frame.top = true;
            else if (side == "right")
                m.frame.right = true;
            else if (side == "bottom")
                m.frame.bottom = true;
            else
                fail(source_, QStringLiteral("lado de marco \"%1\" desconocido").arg(side));
        }
        m.frame.weight = number(o, "frameWeight", 1);
        m.color = color(o, "color", Qt::black);
        return m;
    }

    Rule rule(const QJsonObject& o) {
        known(o, {"name", "line", "weight", "color"});
        Rule r;
        r.name = text(o, "name");
        // Required: a rule without line fails the count check in numbers. Order is x1, y1, x2, y2,
        // in mm from its band's top-left.
        QVector<double> p = numbers(o, "line", 4);
        r.line = QLineF(p[0], p[1], p[2], p[3]);
        r.weight = number(o, "weight", 1);
        r.color = color(o, "color", Qt::black);
        return r;
    }

    ChartSeries series(const QJsonObject& o) {
        known(o, {"title", "marks", "valueFormat", "percentFormat", "colorEachPoint", "color",
                  "labels", "values"});
        ChartSeries s;
        s.title = text(o, "title");
        s.marks = choice(o, "marks", ChartMarks::Value,
                         {{"none", ChartMarks::None},
                          {"label", ChartMarks::Label},
                          {"value", ChartMarks::Value},
                          {"percent", ChartMarks::Percent},
                          {"labelValue", ChartMarks::LabelValue},
                          {"labelPercent", ChartMarks::LabelPercent}});
        s.valueFormat = text(o, "valueFormat", s.valueFormat);
        s.percentFormat = text(o, "percentFormat", s.percentFormat);
        // colorEachPoint is true when absent; color stays invalid (QColor()) when absent or empty.
        s.colorEachPoint = flag(o, "colorEachPoint", true);
        s.color = color(o, "color", QColor());
        // Items are not type-checked: a non-string label reads empty and a non-number value reads
        // 0, unlike the checked numbers elsewhere.
        for (const QJsonValue& v : array(o, "labels")) s.labels.append(v.toString());
        for (const QJsonValue& v : array(o, "values")) s.values.append(v.toDouble());
        return s;
    }

    ChartView chart(const QJsonObject& o) {
        known(o, {"name", "rect", "kind", "title", "titleFont", "leftAxisTitle", "bottomAxisTitle",
                  "legend", "axes", "categoryLabels", "leftGrid", "bottomGrid", "view3D",
                  "elevation", "depthPercent", "series"});
        ChartView c;
        c.name = text(o, "name");
        c.rect = rect(o);
        c.kind = choice(o, "kind", ChartKind::VerticalBars,
                        {{"pie", ChartKind::Pie},
                         {"verticalBars", ChartKind::VerticalBars},
                         {"horizontalBars", ChartKind::HorizontalBars}});
        c.title = text(o, "title");
        if (o.contains("titleFont")) {
            // titleFont is an object of font keys only, starting from the chart default of 9.75
            // points.
            const QJsonObject f = object(o.value("titleFont"));
            known(f, {}, kFontKeys);
            c.titleFont = font(f, c.titleFont);
        }
        c.leftAxisTitle = text(o, "leftAxisTitle");
        c.bottomAxisTitle = text(o, "bottomAxisTitle");
        c.legend = flag(o, "legend", false);
        c.axes = flag(o, "axes", true);
        c.categoryLabels = flag(o, "categoryLabels", true);
        c.leftGrid = flag(o, "leftGrid", true);
        c.bottomGrid = flag(o, "bottomGrid", true);
        c.view3D = flag(o, "view3D", false);
        c.elevation = number(o, "elevation", c.elevation);
        c.depthPercent = number(o, "depthPercent", c.depthPercent);
        // Each item must be an object; absent series give a chart with none.
        for (const QJsonValue& s : array(o, "series")) c.series.append(series(object(s)));
        return c;
    }

    Band band(const QJsonObject& o) {
        known(o, {"name", "kind", "height", "dataSet", "printIfEmpty", "memos", "rules", "charts"});
        Band b;
        b.name = text(o, "name");
        b.kind = choice(o, "kind", BandKind::Static,
                        {{"static", BandKind::Static},
                         {"dataHeader", BandKind::DataHeader},
                         {"data", BandKind::Data},
                         {"dataFooter", BandKind::DataFooter}});
        b.height = number(o, "height", 0);
        b.dataSet = text(o, "dataSet");
        // Checked after kind is read: only data bands need a dataset name; other bands may carry
        // one and it is kept.
        if (b.kind == BandKind::Data && b.dataSet.isEmpty())
            fail(source_,
                 QStringLiteral("la banda de datos \"%1\" no nombra sus datos").arg(b.name));
        b.printIfEmpty = flag(o, "printIfEmpty", false);
        // Lists are read in order; an absent list leaves that kind of object empty.
        for (const QJsonValue& v : array(o, "memos")) b.memos.append(memo(object(v)));
        for (const QJsonValue& v : array(o, "rules")) b.rules.append(rule(object(v)));
        for (const QJsonValue& v : array(o, "charts")) b.charts.append(chart(object(v)));
        return b;
    }

    LayoutPage page(const QJsonObject& o) {
        known(o, {"name", "paper", "orientation", "margins", "pageHeader", "pageFooter", "objects",
                  "bands"});
        LayoutPage p;
        p.name = text(o, "name");
        // paper is width and height as stored, in portrait; orientation is read apart and applied
        // by LayoutPage::size.
        if (o.contains("paper")) {
            QVector<double> s = numbers(o, "paper", 2);
            p.paperSize = QSizeF(s[0], s[1]);
        }
        p.orientation =
            choice(o, "orientation", Orientation::Portrait,
                   {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}});
        // Four numbers in QMarginsF order: left, top, right, bottom.
        if (o.contains("margins")) {
            QVector<double> m = numbers(o, "margins", 4);
            p.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
        // A band absent here stays an empty default Band; one present goes through band like the
        // body bands.
        if (o.contains("pageHeader")) p.pageHeader = band(object(o.value("pageHeader")));
        if (o.contains("pageFooter")) p.pageFooter = band(object(o.value("pageFooter")));
        if (o.contains("objects")) p.objects = band(object(o.value("objects")));
        for (const QJsonValue& v : array(o, "bands")) p.bands.append(band(object(v)));
        return p;
    }

    PreviewOptions preview(const QJsonObject& o) {
        known(o, {"buttons", "maximized", "zoom"});
        PreviewOptions p;
        // A present list replaces the defaults wholly, so [] leaves no buttons; without the key
        // all seven stay.
        if (o.contains("buttons")) {
            p.buttons = {};
            for (const QJsonValue& v : array(o, "buttons")) {
                static const std::pair<const char*, PreviewButton> names[] = {
                    {"print", PreviewButton::Print},
                    {"export", PreviewButton::Export},
                    {"zoom", PreviewButton::Zoom},
                    {"find", PreviewButton::Find},
                    {"pageSetup", PreviewButton::PageSetup},
                    {"navigator", PreviewButton::Navigator},
                    {"close", PreviewButton::Close}};
                // Names of buttons this preview lacks are ignored, not refused.
                for (const auto& [n, b] : names)
                    if (v.toString() == QLatin1String(n)) p.buttons |= b;
            }
        }
        p.maximized = flag(o, "maximized", true);
        // Truncated to int: 125.7 gives 125.
        p.zoomPercent = int(number(o, "zoom", 100));
        return p;
    }

    QString source_;
};

// Writing.
QJsonArray arr(std::initializer_list<double> v) {
    QJsonArray a;
    for (double d : v) a.append(d);
    return a;
}
// Invalid colours are written as empty text, which color reads back as the caller's default; valid
// ones as #AARRGGBB.
QString colorText(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QString(); }

// Always writes points under "size" and never pixelSize, so a layout read from pixels saves in
// points.
void putFont(QJsonObject& o, const FontSpec& f) {
    o["font"] = f.family;
    o["size"] = f.pointSize;
    o["bold"] = f.bold;
    o["italic"] = f.italic;
    o["underline"] = f.underline;
}

// The name tables are indexed by the enum's value and must keep the order of HAlign and VAlign.
QJsonObject memoJson(const Memo& m) {
    static const char* align[] = {"left", "center", "right"};
    static const char* valign[] = {"top", "center", "bottom"};
    QJsonObject o;
    o["name"] = m.name;
    o["rect"] = arr({m.rect.x(), m.rect.y(), m.rect.width(), m.rect.height()});
    o["text"] = m.text;
    putFont(o, m.font);
    o["align"] = align[int(m.align)];
    o["valign"] = valign[int(m.valign)];
    o["wrap"] = m.wordWrap;
    o["elide"] = m.elide;
    // Written only when set; an absent key reads back empty, the same value.
    if (!m.fitGroup.isEmpty()) o["fitGroup"] = m.fitGroup;
    QJsonArray frame;
    if (m.frame.left) frame.append("left");
    if (m.frame.top) frame.append("top");
    if (m.frame.right) frame.append("right");
    if (m.frame.bottom) frame.append("bottom");
    // The frame list is always written, empty when no side is drawn; memo reads an empty list as
    // no sides.
    o["frame"] = frame;
    o["frameWeight"] = m.frame.weight;
    o["color"] = colorText(m.color);
    return o;
}

QJsonObject ruleJson(const Rule& r) {
    QJsonObject o;
    o["name"] = r.name;
    o["line"] = arr({r.line.x1(), r.line.y1(), r.line.x2(), r.line.y2()});
    o["weight"] = r.weight;
    o["color"] = colorText(r.color);
    return o;
}

// marks is indexed by ChartMarks, so its order must follow that enum.
QJsonObject seriesJson(const ChartSeries& s) {
    static const char* marks[] = {"none",    "label",      "value",
                                  "percent", "labelValue", "labelPercent"};
    QJsonObject o;
    o["title"] = s.title;
    o["marks"] = marks[int(s.marks)];
    o["valueFormat"] = s.valueFormat;
    o["percentFormat"] = s.percentFormat;
    o["colorEachPoint"] = s.colorEachPoint;
    o["color"] = colorText(s.color);
    o["labels"] = QJsonArray::fromStringList(s.labels);
    QJsonArray values;
    for (double v : s.values) values.append(v);
    o["values"] = values;
    return o;
}

// kinds follows the order of ChartKind; titleFont is a nested object, which chart reads back with
// font keys only.
QJsonObject chartJson(const ChartView& c) {
    static const char* kinds[] = {"pie", "verticalBars", "horizontalBars"};
    QJsonObject o;
    o["name"] = c.name;
    o["rect"] = arr({c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height()});
    o["kind"] = kinds[int(c.kind)];
    o["title"] = c.title;
    QJsonObject tf;
    putFont(tf, c.titleFont);
    o["titleFont"] = tf;
    o["leftAxisTitle"] = c.leftAxisTitle;
    o["bottomAxisTitle"] = c.bottomAxisTitle;
    o["legend"] = c.legend;
    o["axes"] = c.axes;
    o["categoryLabels"] = c.categoryLabels;
    o["leftGrid"] = c.leftGrid;
    o["bottomGrid"] = c.bottomGrid;
    o["view3D"] = c.view3D;
    o["elevation"] = c.elevation;
    o["depthPercent"] = c.depthPercent;
    QJsonArray series;
    for (const ChartSeries& s : c.series) series.append(seriesJson(s));
    o["series"] = series;
    return o;
}

// kinds follows BandKind. dataSet is written even when empty; band refuses that only for data
// bands.
QJsonObject bandJson(const Band& b) {
    static const char* kinds[] = {"static", "dataHeader", "data", "dataFooter"};
    QJsonObject o;
    o["name"] = b.name;
    o["kind"] = kinds[int(b.kind)];
    o["height"] = b.height;
    o["dataSet"] = b.dataSet;
    o["printIfEmpty"] = b.printIfEmpty;
    QJsonArray memos, rules, charts;
    for (const Memo& m : b.memos) memos.append(memoJson(m));
    for (const Rule& r : b.rules) rules.append(ruleJson(r));
    for (const ChartView& c : b.charts) charts.append(chartJson(c));
    o["memos"] = memos;
    o["rules"] = rules;
    o["charts"] = charts;
    return o;
}

// paper is written as stored (portrait) with orientation beside it, as page reads them; header,
// footer and objects bands are written even when empty.
QJsonObject pageJson(const LayoutPage& p) {
    QJsonObject o;
    o["name"] = p.name;
    o["paper"] = arr({p.paperSize.width(), p.paperSize.height()});
    o["orientation"] = p.orientation == Orientation::Portrait ? "portrait" : "landscape";
    o["margins"] = arr({p.margins.left(), p.margins.top(), p.margins.right(), p.margins.bottom()});
    o["pageHeader"] = bandJson(p.pageHeader);
    o["pageFooter"] = bandJson(p.pageFooter);
    o["objects"] = bandJson(p.objects);
    QJsonArray bands;
    for (const Band& b : p.bands) bands.append(bandJson(b));
    o["bands"] = bands;
    return o;
}

// Buttons are listed in this table's order whatever order they were set in, so the output is
// stable.
QJsonObject previewJson(const PreviewOptions& p) {
    static const std::pair<const char*, PreviewButton> names[] = {
        {"print", PreviewButton::Print},         {"export", PreviewButton::Export},
        {"zoom", PreviewButton::Zoom},           {"find", PreviewButton::Find},
        {"pageSetup", PreviewButton::PageSetup}, {"navigator", PreviewButton::Navigator},
        {"close", PreviewButton::Close}};
    QJsonArray buttons;
    for (const auto& [n, b] : names)
        if (p.buttons.testFlag(b)) buttons.append(QLatin1String(n));
    QJsonObject o;
    o["buttons"] = buttons;
    o["maximized"] = p.maximized;
    o["zoom"] = p.zoomPercent;
    return o;
}

}  // namespace

namespace LayoutJson {

// JSON errors carry Qt's message and offset; a top level that is valid JSON but not an object,
// such as an array, is refused next.
Layout parse(const QByteArray& json, const QString& source) {
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        fail(source, QStringLiteral("%1 en la posición %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject()) fail(source, QStringLiteral("se esperaba un objeto"));
    return Reader(source).layout(doc.object());
}

// Stamps the format that layout checks on reading, and version 1, which it does not read.
QByteArray write(const Layout& layout) {
    QJsonObject o;
    o["format"] = kFormat;
    o["version"] = 1;
    o["title"] = layout.title;
    QJsonArray pages;
    for (const LayoutPage& p : layout.pages) pages.append(pageJson(p));
    o["pages"] = pages;
    o["preview"] = previewJson(layout.preview);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The path becomes the source named in any message parse raises.
Layout load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se puede leer el diseño del informe %1: %2")
                              .arg(path, f.errorString()));
    return parse(f.readAll(), path);
}

void save(const Layout& layout, const QString& path) {
    QSaveFile f(path);
    // Stops at the first failing step; QSaveFile replaces the file at path only on a successful
    // commit, so a failed save leaves the old file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(write(layout)) < 0 || !f.commit())
        throw ReportError(QStringLiteral("No se puede escribir el diseño del informe %1: %2")
                              .arg(path, f.errorString()));
}

}  // namespace LayoutJson
