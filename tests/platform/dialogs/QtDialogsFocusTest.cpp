// After a message box or a question, the keys go back to the widget that had them: the next
// typing must not land in whatever the window offers first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "platform/dialogs/Dialogs.h"

namespace {

TEST(QtDialogsFocusTest, TheWidgetThatHadTheKeysHasThemAgainWhenTheBoxCloses) {
    const std::function<void(QtDialogs&)> boxes[] = {
        [](QtDialogs& d) { d.message(QStringLiteral("'-5000' no"), QStringLiteral("Tulve"), {}); },
        [](QtDialogs& d) { d.question(QStringLiteral("¿Seguro?"), QStringLiteral("Tulve")); },
    };
    for (const auto& box : boxes) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        auto* typing = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(typing);
        window.show();
        window.activateWindow();
        typing->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), typing);

        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown) return;
            poll.stop();
            shown->buttons().first()->click();
        });
        poll.start();
        QtDialogs dialogs(&window);
        box(dialogs);
        QApplication::processEvents();  // the next key comes after the queued events

        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), typing);
    }
}

}  // namespace
