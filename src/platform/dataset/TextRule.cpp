/*
 * Decides whether a text could have been typed into a line edit, walking it one UTF-16 unit at a
 * time, and words the refusal.
 */
#include "platform/dataset/TextRule.h"

bool isTypableText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() == QChar::Other_Control) return false;
        // A high surrogate followed by a low one is a single character: both units are passed
        // over; any lone half is refused below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return false;
    }
    return true;
}

QString untypableTextMessage(const QString& subject) {
    return QStringLiteral(
               "%1 tiene un carácter que no se puede escribir con el teclado, como una tabulación "
               "o un salto de línea. Escríbalo de nuevo sin ese carácter.")
        .arg(subject);
}
