#pragma once
#include <QString>
#include <optional>

// Why a backup may not be written to destino, a file the user chose: the working database,
// one of its side files or its safety copy ("tulve.mdb.bak") in dirDatos, or any file in the
// program's temporary folder dirTemporal, which the program empties of its own names.
// Folders are compared as the system resolves them (links, "..") whether or not destino
// exists yet. Nothing when the file is the user's to write.
std::optional<QString> DestinoNoPermitido(const QString& destino, const QString& dirDatos,
                                          const QString& dirTemporal);
