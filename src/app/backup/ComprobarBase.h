#pragma once
#include <QString>

// True when path is an SQLite database that passes its integrity check, has the six tables
// with every column the program reads, and holds the one current-model row. The file is opened
// read-only under a connection of its own, removed before answering.
bool EsBaseTulve(const QString& path);
