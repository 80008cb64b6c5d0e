#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the buttons of message and input boxes, the file and print dialogs, the edit
// menus) in Spanish, from the Qt translations installed on the machine. Returns the translator
// installed (owned by app), or nullptr when the machine has none: those texts stay in English.
QTranslator* InstalarTraduccionQt(QCoreApplication& app);
