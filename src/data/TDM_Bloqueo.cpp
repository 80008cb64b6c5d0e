// One program per database: a lock file beside it, held from the first connection on.
#include <QLockFile>

#include "data/TDM.h"

bool TDM::BloquearBase() {
    const QString nombre = ArchivoBase() + QStringLiteral(".lock");
    if (bloqueo_ && bloqueo_->fileName() == nombre && bloqueo_->isLocked()) return true;
    auto bloqueo = std::make_unique<QLockFile>(nombre);
    // Stale only when the program that took it is gone: a crash leaves no lasting lock.
    bloqueo->setStaleLockTime(0);
    if (bloqueo->tryLock(0)) {
        bloqueo_ = std::move(bloqueo);  // a lock on another folder's file goes
        return true;
    }
    // A folder where no lock can be written (read-only) does not keep the user out: only a
    // lock that another program holds does.
    return bloqueo->error() != QLockFile::LockFailedError;
}
