/*
 * Checks that a report layout survives a round trip through a layout file, and that the reader of
 * hand-written files fills in defaults and refuses bad input. richLayout builds a layout that sets
 * every object kind away from its defaults. The round-trip test saves it through one Report and
 * loads it into another. It compares the two layouts, then prepares both with the same date,
 * variables and dataset and compares page text, sizes and text rectangles. The remaining tests
 * cover a missing or malformed file, an unwritable path, omitted defaults, wrong values and
 * unknown keys, all of which end in a ReportError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ReportTestSupport.h"
#include "platform/report/LayoutJson.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

using namespace rt;

namespace {

// Every kind of object with values away from the defaults.
Layout richLayout() {
    // The first page is landscape with uneven margins, so the prepared page size checked later
    // depends on orientation being written and read back.
    LayoutPage page = headedPage("Resultados");
    page.orientation = Orientation::Landscape;
    page.margins = QMarginsF(10, 12, 8, 10);
    Memo m = memo(1.5, 2.25, 30, 5.3, "[X]", HAlign::Center, true);
    m.valign = VAlign::Bottom;
    m.wordWrap = true;
    m.elide = true;
    m.fitGroup = "columnas";
    m.font.italic = true;
    m.font.underline = true;
    m.font.pointSize = 11;
    // Two frame sides are on and two off, so the file has to record each side separately rather
    // than one flag for the frame.
    m.frame.bottom = m.frame.left = true;
    m.frame.weight = 1.5;
    m.color = QColor(10, 20, 30);
    page.objects.memos = {m};
    Rule r;
    r.name = "regla";
    r.line = QLineF(0, 80, 187.8, 80);
    r.weight = 2.25;
    page.objects.rules = {r};
    ChartView c;
    c.name = "Chart2";
    c.rect = QRectF(18.7, 148.2, 158.8, 105.8);
    c.kind = ChartKind::HorizontalBars;
    c.title = "Composición del costo de producción";
    c.titleFont.pointSize = 9.75;
    c.bottomAxisTitle = "$";
    c.leftGrid = false;
    c.view3D = true;
    c.elevation = 345;
    ChartSeries s1;
    s1.title = "Por ha";
    s1.valueFormat = "#,##0 $/ha";
    // A label holding a semicolon and a negative value make the data points themselves part of
    // what layout equality checks after loading.
    s1.setData(QStringList{"Sanidad", "Pastura;2"}, QVector<double>{12.5, -3});
    ChartSeries s2;
    s2.title = "Por cabeza";
    s2.marks = ChartMarks::LabelPercent;
    s2.colorEachPoint = false;
    s2.color = QColor(200, 0, 0);
    c.series = {s1, s2};
    page.objects.charts = {c};
    // This data band reads the dataset named "Costos", which the round-trip test binds to its two
    // rows; printIfEmpty is set so that flag also has to go through the file.
    page.bands = {band(BandKind::Data, 5, {memo(0, 0, 50, 5, "[Desc]")}, "Costos")};
    page.bands[0].printIfEmpty = true;
    Layout l;
    l.title = "Resultados";
    // A second headed page, so the prepared documents compared below have two pages.
    l.pages = {page, headedPage("Página 2")};
    l.preview.buttons = PreviewButton::Print | PreviewButton::Navigator;
    l.preview.zoomPercent = 75;
    return l;
}

// The file is read by a report with a different name, so the equality below covers only the
// layout. Preparing both reports from identical inputs then shows any field the file lost as a
// different text, size or position.
TEST(LayoutFileTest, SavedAndLoadedBackIsTheSameLayoutAndPreparesTheSamePages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("CompRodeo.fr3");
    MemoryDataSet rows("rows");
    fill(rows, {"Desc"}, {{"uno"}, {"dos"}});

    Report original("frOriginal");
    original.setLayout(richLayout());
    original.saveToFile(path);

    Report loaded("frCompleto");
    ASSERT_TRUE(loaded.loadFromFile(path));
    EXPECT_TRUE(loaded.layout() == original.layout());

    // Both reports get the same inputs, so any difference in their prepared pages can come only
    // from the layouts.
    for (Report* r : {&original, &loaded}) {
        r->setDate(QDate(2024, 1, 2));
        r->setVariable("X", "valor");
        r->setVariable("NOMBRE", "Modelo");
        r->setDataSet("Costos", &rows);
        r->prepare();
    }
    const PreparedDocument& a = original.prepared();
    const PreparedDocument& b = loaded.prepared();
    ASSERT_EQ(a.pageCount(), 2);
    ASSERT_EQ(b.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(a.pages[p].plainText(), b.pages[p].plainText());
        EXPECT_EQ(a.pages[p].size(), b.pages[p].size());
        ASSERT_EQ(a.pages[p].texts.size(), b.pages[p].texts.size());
        for (int i = 0; i < a.pages[p].texts.size(); ++i)
            EXPECT_EQ(a.pages[p].texts[i].rect, b.pages[p].texts[i].rect);
        ASSERT_EQ(a.pages[p].charts.size(), b.pages[p].charts.size());
    }
    // Landscape A4 in millimetres, 297 wide by 210 high, which confirms the orientation was read
    // back.
    EXPECT_EQ(a.pages[0].size(), QSizeF(297, 210));
    // With nothing replacing its data, the chart on the prepared page is the layout's view exactly
    // as it was saved.
    EXPECT_TRUE(b.pages[0].charts[0].chart == original.layout().pages[0].objects.charts[0]);

    // A chart routine fills the loaded layout's views after loading.
    ASSERT_TRUE(loaded.chart("Chart2"));
    // The view is found by the name it was saved under; its new data and the 3D switch must reach
    // the next prepare.
    loaded.chart("Chart2")->seriesAt(0).setData("Nuevo", "1", QLocale::c());
    loaded.setView3D(false);
    loaded.prepare();
    const ChartView& prepared = loaded.prepared().pages[0].charts[0].chart;
    EXPECT_EQ(prepared.series[0].labels, QStringList{"Nuevo"});
    EXPECT_FALSE(prepared.view3D);
}

// Loading a missing file returns false and also empties the report's layout, dropping the rich
// layout set before it. A file that exists but is malformed throws instead of returning false.
TEST(LayoutFileTest, AMissingFileLoadsNothingAndABadOneFails) {
    QTemporaryDir dir;
    Report r;
    r.setLayout(richLayout());
    EXPECT_FALSE(r.loadFromFile(dir.filePath("no-such.fr3")));
    EXPECT_TRUE(r.layout().pages.isEmpty());
    // Preparing with an empty layout into a report that was never prepared yields no pages.
    r.prepare(true);
    EXPECT_EQ(r.prepared().pageCount(), 0);

    QFile bad(dir.filePath("bad.fr3"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The memo's rect has two numbers where the layouts in this file always give four.
    bad.write("{\"pages\": [ {\"objects\": {\"memos\": [{\"rect\": [1, 2]}]}} ]}");
    bad.close();
    try {
        r.loadFromFile(bad.fileName());
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().contains("bad.fr3")) << e.text().toStdString();
    }
    // Saving into a folder that does not exist throws rather than returning a status.
    EXPECT_THROW(r.saveToFile(dir.filePath("no-folder/x.fr3")), ReportError);
}

// A minimal hand-written file parses, and each omitted value takes its default: page size,
// margins, font family, alignment and frame sides.
TEST(LayoutFileTest, HandWrittenLayoutsMayLeaveDefaultsOut) {
    Layout l = LayoutJson::parse(R"({
        "title": "T",
        "pages": [{
            "pageHeader": {"height": 20, "memos": [{"rect": [0, 0, 21, 5], "text": "[Date]",
                                                    "align": "right", "size": 10}]},
            "objects": {"memos": [{"rect": [0, 27, 187.8, 6], "text": "Ventas", "bold": true,
                                   "size": 11, "frame": ["bottom"]}],
                        "charts": [{"name": "Chart1", "kind": "pie", "rect": [18.7, 32.8, 158.8, 105.8],
                                    "titleFont": {"pixelSize": 13},
                                    "series": [{"marks": "labelPercent", "percentFormat": "##0.0 %"}]}]}
        }],
        "preview": {"buttons": ["print", "export", "outline"]}
    })");
    ASSERT_EQ(l.pages.size(), 1);
    const LayoutPage& p = l.pages[0];
    // No size or orientation is given, so the page comes out portrait A4: 210 by 297 mm.
    EXPECT_EQ(p.size(), QSizeF(210, 297));
    EXPECT_EQ(p.margins, QMarginsF(10, 10, 10, 10));
    const Memo& heading = p.objects.memos[0];
    EXPECT_EQ(heading.font.family, "Arial");
    EXPECT_TRUE(heading.font.bold);
    // The memo key "size" is its font's point size.
    EXPECT_DOUBLE_EQ(heading.font.pointSize, 11);
    EXPECT_TRUE(heading.frame.bottom && !heading.frame.top);
    EXPECT_EQ(heading.align, HAlign::Left);
    const ChartView* chart = l.findChart("Chart1");
    ASSERT_TRUE(chart);
    // A title font given in pixels comes back in points: 13 px × 72 / 96 = 9.75 pt.
    EXPECT_DOUBLE_EQ(chart->titleFont.pointSize, 9.75);
    EXPECT_EQ(chart->series[0].percentFormat, "##0.0 %");
    // "outline" is accepted without error, but it adds nothing to the button flags compared here.
    EXPECT_EQ(l.preview.buttons, PreviewButton::Print | PreviewButton::Export);
    // findChart returns null for a name the layout does not hold.
    EXPECT_FALSE(l.findChart("Chart2"));
}

// Each case must throw: text that is not JSON, no pages, a data band without a dataset name, an
// unknown band kind, an alignment given as a number, an unreadable colour and a format value other
// than the accepted one.
TEST(LayoutFileTest, WrongValuesAreRefusedWithTheirKey) {
    const char* cases[] = {
        "not json",
        R"({"title": "sin páginas"})",
        R"({"pages": [{"bands": [{"kind": "data"}]}]})",
        R"({"pages": [{"bands": [{"kind": "sideways"}]}]})",
        R"({"pages": [{"objects": {"memos": [{"align": 3}]}}]})",
        R"({"pages": [{"objects": {"memos": [{"color": "no-color"}]}}]})",
        R"({"format": "otro", "pages": []})",
    };
    // Streaming the JSON into the failure message tells which case did not throw.
    for (const char* json : cases) EXPECT_THROW(LayoutJson::parse(json, "x"), ReportError) << json;
}

// A misspelt key would otherwise leave its value at the default without a word.
TEST(LayoutFileTest, AnUnknownKeyIsRefusedByName) {
    // Each case pairs a file with the single key its error message must name.
    struct Case {
        const char* json;
        const char* key;
    };
    // Keys are refused when misspelt, when their case differs, or when they sit in the wrong
    // object: "zoomPercent", a member name of the preview settings, is still refused as a key, and
    // "text" is refused inside a font.
    const Case cases[] = {
        {R"({"pages": [], "titel": "T"})", "titel"},
        {R"({"pages": [], "preview": {"zoomPercent": 90}})", "zoomPercent"},
        {R"({"pages": [{"margin": [1, 1, 1, 1]}]})", "margin"},
        {R"({"pages": [{"bands": [{"kind": "data", "dataset": "x"}]}]})", "dataset"},
        {R"({"pages": [{"objects": {"memos": [{"text": "a", "fitgroup": "g"}]}}]})", "fitgroup"},
        {R"({"pages": [{"objects": {"rules": [{"line": [0, 0, 1, 1], "width": 2}]}}]})", "width"},
        {R"({"pages": [{"objects": {"charts": [{"view3d": false}]}}]})", "view3d"},
        {R"({"pages": [{"objects": {"charts": [{"titleFont": {"text": "x"}}]}}]})", "text"},
        {R"({"pages": [{"objects": {"charts": [{"series": [{"mark": "none"}]}]}}]})", "mark"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        try {
            LayoutJson::parse(k.json, "x.json");
            ADD_FAILURE() << "read";
        } catch (const ReportError& e) {
            // The message is compared in full: the source name given to parse in parentheses and
            // the key in quotes, so any change of wording breaks this test.
            EXPECT_EQ(e.text(), QStringLiteral("El diseño del informe no es válido (x.json): clave "
                                               "\"%1\" desconocida")
                                    .arg(k.key));
        }
    }
}

}  // namespace
