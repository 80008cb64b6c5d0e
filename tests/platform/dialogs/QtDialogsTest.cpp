// The real yes/no question: Spanish buttons, and the answer is the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/dialogs/Dialogs.h"
#include "support/QStringPrint.h"

namespace {

// question blocks until its box closes, so a 10 ms timer polls for the modal QMessageBox. It then
// stops itself, records every button's text and clicks the button labelled with the case's press.
TEST(QtDialogsTest, QuestionShowsSiAndNoAndAnswersTheButtonPressed) {
    struct Case {
        QString press;
        bool answer;
    };
    const Case cases[] = {{QStringLiteral("Sí"), true}, {QStringLiteral("No"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        QStringList texts;
        // Once the box is up, read its buttons and press the one wanted.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll.stop();
            QAbstractButton* wanted = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                texts << b->text();
                if (b->text() == c.press) wanted = b;
            }
            // With no button of that text the box is rejected, so the test fails on the texts
            // instead of waiting forever.
            if (wanted)
                wanted->click();
            else
                box->reject();
        });
        poll.start();
        QtDialogs dialogs;
        const bool answer = dialogs.question(QStringLiteral("¿Seguro?"), QStringLiteral("Tulve"));
        // Sorted so the comparison holds whatever order the box lays out its buttons in.
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
