#pragma once
#include <QColor>
#include <QFlags>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include "platform/report/ChartView.h"
#include "platform/report/FontSpec.h"

// A report layout as plain data: pages with bands of text memos, rules and chart views, all
// measured in millimetres. Loaded from JSON (LayoutJson.h), prepared by Report.

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Lines along a memo's edges (a heading "ruled underneath" is a memo with a bottom line).
struct MemoFrame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double weight = 1;  // points
    bool any() const { return left || top || right || bottom; }
    bool operator==(const MemoFrame&) const = default;
};

// A box of text. The text may show [NAME]: a report variable, [Date], [Page], or in a data band
// a field of the band's dataset.
struct Memo {
    QString name;
    QRectF rect;  // mm, from the top-left of its band
    QString text;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;  // off: one line
    // A label: when even its smallest size does not fit its room it is cut short with "…"
    // (TextFit.h). A fixed text is a label anyway; a variable or a field is a figure, never cut,
    // unless this is set (a cost's name, say).
    bool elide = false;
    // Memos of one group on a page are drawn at one size: the smallest that any of them needs
    // to fit (the headings of columns side by side). Empty: fitted alone.
    QString fitGroup;
    MemoFrame frame;
    QColor color = Qt::black;
    bool operator==(const Memo&) const = default;
};

// A straight line of a given weight.
struct Rule {
    QString name;
    QLineF line;        // mm, from the top-left of its band
    double weight = 1;  // points
    QColor color = Qt::black;
    bool operator==(const Rule&) const = default;
};

// Static: printed once where the flow reaches it. Data: printed once per row of its dataset.
// DataHeader / DataFooter: printed before the first / after the last row of the nearest Data
// band after / before it, and only when that band has rows (unless printIfEmpty).
enum class BandKind { Static, DataHeader, Data, DataFooter };

struct Band {
    QString name;
    BandKind kind = BandKind::Static;
    double height = 0;  // mm
    QString dataSet;    // Data bands: the name the report knows the dataset by
    bool printIfEmpty = false;
    QVector<Memo> memos;
    QVector<Rule> rules;
    QVector<ChartView> charts;

    bool isEmpty() const { return memos.isEmpty() && rules.isEmpty() && charts.isEmpty(); }
    bool operator==(const Band&) const = default;
};

enum class Orientation { Portrait, Landscape };

// One page of the layout. It may print as several pages when its data bands overflow: the page
// header and footer print on each, the fixed objects on the first one only, and the body bands
// flow downwards from below the page header.
struct LayoutPage {
    QString name;
    QSizeF paperSize{210, 297};  // mm, portrait
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // mm
    Band pageHeader;  // top of every page; positions from the printable area's top-left
    Band pageFooter;  // bottom of every page
    Band objects;     // fixed objects, positions from the printable area's top-left
    QVector<Band> bands;

    QSizeF size() const;           // the paper in its orientation
    QRectF printableRect() const;  // inside the margins
    bool operator==(const LayoutPage&) const = default;
};

// The buttons a preview offers; a report sets them before each show.
enum class PreviewButton {
    Print = 0x01,
    Export = 0x02,
    Zoom = 0x04,
    Find = 0x08,
    PageSetup = 0x10,
    Navigator = 0x20,
    Close = 0x40,
};
Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PreviewButtons)

struct PreviewOptions {
    PreviewButtons buttons = PreviewButton::Print | PreviewButton::Export | PreviewButton::Zoom |
                             PreviewButton::Find | PreviewButton::PageSetup |
                             PreviewButton::Navigator | PreviewButton::Close;
    bool maximized = true;
    int zoomPercent = 100;
    bool operator==(const PreviewOptions&) const = default;
};

struct Layout {
    QString title;  // the document title (window caption, PDF title)
    QVector<LayoutPage> pages;
    PreviewOptions preview;

    // Every chart view, page by page.
    QVector<ChartView*> charts();
    // The chart view of that name on any page or band, nullptr when there is none.
    ChartView* findChart(const QString& name);
    const ChartView* findChart(const QString& name) const;
    const Memo* findMemo(const QString& name) const;
    bool operator==(const Layout&) const = default;
};
