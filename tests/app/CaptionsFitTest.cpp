// Captions with an access key are shown whole.
#include <gtest/gtest.h>

#include <QLabel>

#include "MainWindowFixture.h"

// A caption with an access key is drawn in pieces (the underlined letter apart), so the letters
// on either side of it are not kerned together; the room the label gets must fit that drawing.
// "&Toros en servicio" lost its last letter.
TEST(CaptionsFit, EveryAccessKeyCaptionFitsItsLabel) {
    MainWindowFixture f;
    QApplication::processEvents();
    int checked = 0;
    for (QLabel* l : f.win->findChildren<QLabel*>()) {
        const QString text = l->text();
        const qsizetype amp = text.indexOf('&');
        if (!l->buddy() || amp < 0 || amp + 1 >= text.size() || !l->isVisible()) continue;
        const QFontMetricsF fm(l->font());
        const double drawn = fm.horizontalAdvance(text.left(amp)) +
                             fm.horizontalAdvance(text.mid(amp + 1, 1)) +
                             fm.horizontalAdvance(text.mid(amp + 2));
        EXPECT_GE(l->contentsRect().width() + 0.5, drawn) << text.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 5);
}
