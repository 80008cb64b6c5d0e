/*
 * Test double for Dialogs that records each call in `shown`, runs `onShow`, and then answers from
 * the front of a queue. Questions take their answers from questionAnswers, input boxes from
 * inputAnswers, and both file dialogs from the one fileAnswers queue. An empty queue answers No or
 * cancelled.
 */
#pragma once
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/dialogs/Dialogs.h"

// Dialogs for tests: answers come from queues, and every text shown is recorded.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        // text packs the call's arguments with "|": "prompt|value" for input,
        // "dir|fileName|filter|suffix" for save and "dir|filter" for open.
        QString kind;  // "message", "question", "input", "save", "open"
        QString text;
        QString caption;
        Icon icon = Icon::None;
    };

    std::deque<bool> questionAnswers;                 // default: No
    std::deque<std::optional<QString>> inputAnswers;  // default: cancelled
    // Save and open draw from this queue in the order they are called.
    std::deque<std::optional<QString>> fileAnswers;   // default: cancelled
    std::vector<Shown> shown;
    // Runs as each box comes up: a test can take the activation from the window there, as a
    // real box does.
    std::function<void()> onShow;

    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    // Queued answers are kept.
    void clear() { shown.clear(); }

    void message(const QString& text, const QString& caption, Icon icon) override {
        record({"message", text, caption, icon});
    }
    bool question(const QString& text, const QString& caption,
                  Icon icon = Icon::Question) override {
        record({"question", text, caption, icon});
        if (questionAnswers.empty()) return false;
        bool a = questionAnswers.front();
        questionAnswers.pop_front();
        return a;
    }
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                      const QString& value) override {
        record({"input", prompt + "|" + value, caption, Icon::None});
        return pop(inputAnswers);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& dir,
                                        const QString& fileName, const QString& filter,
                                        const QString& suffix,
                                        const FileRefused& /*refused*/ = {}) override {
        record({"save", dir + "|" + fileName + "|" + filter + "|" + suffix, caption, Icon::None});
        return pop(fileAnswers);
    }
    std::optional<QString> openFileName(const QString& caption, const QString& dir,
                                        const QString& filter) override {
        record({"open", dir + "|" + filter, caption, Icon::None});
        return pop(fileAnswers);
    }

private:
    // The entry is pushed before onShow runs, so onShow can read it as shown.back().
    void record(Shown s) {
        shown.push_back(std::move(s));
        if (onShow) onShow();
    }
    static std::optional<QString> pop(std::deque<std::optional<QString>>& q) {
        // An empty queue and a queued nullopt both read as cancelled.
        if (q.empty()) return std::nullopt;
        std::optional<QString> a;
        a.swap(q.front());
        q.pop_front();
        return a;
    }
};
