// A label whose text shrinks to its width instead of widening its layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>

#include "platform/widgets/FitLabel.h"
#include "support/QStringPrint.h"

namespace {

// The font is 24 px and bold, so the long cases overflow 200 px. The fitted font's pixel size is
// compared with 24 to tell whether it shrank.
QFont bigFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(24);
    f.setBold(true);
    return f;
}

// The columns of the label's image that hold ink.
std::pair<int, int> inkColumns(const QImage& img) {
    // left starts at the image width and right at -1, so an image without ink gives right -1,
    // which the empty-text case checks.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(FitLabelTest, LongTextsShrinkThenElideAndNeverWidenTheLayout) {
    struct Case {
        QString text;
        int width;
        bool smaller;  // drawn in a smaller font
        bool elided;
        bool elides = true;  // false: a figure, shrunk as far as it needs
    };
    const Case cases[] = {
        {"1.000 ha", 200, false, false},
        {"7.000.000.299.008 ha", 200, true, false},
        {"7.000.000.299.008.000.000.000.000 ha", 200, true, true},
        {"", 200, false, false},
        {"1.000 ha", 20, true, true},
        {"1.000 ha", 200, false, false, false},
        {"7.000.000.299.008 ha", 200, true, false, false},
        {"7.000.000.299.008.000.000.000.000 ha", 200, true, false, false},
        {"3,40282346638529E38 ha", 100, true, false, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* label = new FitLabel(c.text);
        label->setElides(c.elides);
        label->setFont(bigFont());
        label->setAlignment(Qt::AlignCenter);
        auto* beside = new QLineEdit;
        beside->setFixedWidth(100);
        row->addWidget(label);
        row->addWidget(beside);
        // The window width is the label's width plus the 100 px edit, the spacing and both side
        // margins. For example, 200 + 100 + spacing + 2 × margin leaves exactly c.width to the
        // label.
        window.resize(c.width + 100 + row->spacing() + 2 * row->contentsMargins().left(), 40);
        window.show();
        QApplication::processEvents();
        ASSERT_LE(label->width(), c.width) << c.text.toStdString();
        // An unchanged window width shows that the text did not make the layout ask for more room.
        EXPECT_EQ(window.width(),
                  c.width + 100 + row->spacing() + 2 * row->contentsMargins().left())
            << c.text.toStdString();

        EXPECT_EQ(label->fittedFont().pixelSize() < 24, c.smaller) << c.text.toStdString();
        if (c.elides) {
            // An eliding label does not shrink below 12 px; it elides instead.
            EXPECT_GE(label->fittedFont().pixelSize(), 12) << c.text.toStdString();
        }
        EXPECT_EQ(label->fittedText() != c.text, c.elided) << c.text.toStdString();
        if (!c.elided) {
            // A text that was not elided must fit, whole, in the label's contents width at the
            // fitted font.
            EXPECT_LE(QFontMetricsF(label->fittedFont()).horizontalAdvance(c.text),
                      label->contentsRect().width())
                << c.text.toStdString();
        }
        EXPECT_EQ(label->text(), c.text);

        // What is drawn stays inside the label.
        QImage img(label->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        // The label is rendered into an image of its own size, and the ink columns found there
        // must lie inside it.
        label->render(&img);
        auto [left, right] = inkColumns(img);
        if (c.text.isEmpty()) {
            EXPECT_EQ(right, -1);
            continue;
        }
        ASSERT_GE(right, 0) << c.text.toStdString();
        EXPECT_GE(left, 0);
        EXPECT_LT(right, label->width()) << c.text.toStdString();
        if (!c.elided) {
            // A text that was not elided must span more than a third of the label, which catches a
            // font shrunk further than needed.
            EXPECT_GT(right - left, label->width() / 3) << c.text.toStdString();
        }
        // A text shrunk to fit fills the label's width.
        if (c.smaller && !c.elided) {
            // A text that was shrunk to fit spans over three quarters of the width, for example
            // more than 150 px in a 200 px label.
            EXPECT_GT(right - left, label->width() * 3 / 4) << c.text.toStdString();
        }
    }
}

}  // namespace
