#pragma once
#include <QString>

// The texts a user can type into a line edit: no control character (tab, line feed, ESC,
// NUL...), which typing never puts in, and no half of a character of two UTF-16 units. A text
// field takes nothing else, whether typed, pasted or read back from a backup.
bool isTypableText(const QString& text);

// Why a text was refused, in the user's words; subject names the text ("El nombre del
// modelo"), a masculine noun.
QString untypableTextMessage(const QString& subject = QStringLiteral("El texto"));
